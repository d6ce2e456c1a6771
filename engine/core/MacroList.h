#pragma once
// GM_FOR_EACH(M, a, b, c) expands to M(a) M(b) M(c): what lets a component name each of its
// inspectable members and scriptable methods once (GM_INSPECT, GM_METHODS). Up to 256 items.
#define GM_PARENS ()
#define GM_EXPAND(...) GM_EXPAND4(GM_EXPAND4(GM_EXPAND4(GM_EXPAND4(__VA_ARGS__))))
#define GM_EXPAND4(...) GM_EXPAND3(GM_EXPAND3(GM_EXPAND3(GM_EXPAND3(__VA_ARGS__))))
#define GM_EXPAND3(...) GM_EXPAND2(GM_EXPAND2(GM_EXPAND2(GM_EXPAND2(__VA_ARGS__))))
#define GM_EXPAND2(...) GM_EXPAND1(GM_EXPAND1(GM_EXPAND1(GM_EXPAND1(__VA_ARGS__))))
#define GM_EXPAND1(...) __VA_ARGS__

#define GM_FOR_EACH(macro, ...) __VA_OPT__(GM_EXPAND(GM_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define GM_FOR_EACH_STEP(macro, first, ...) macro(first) __VA_OPT__(GM_FOR_EACH_AGAIN GM_PARENS(macro, __VA_ARGS__))
#define GM_FOR_EACH_AGAIN() GM_FOR_EACH_STEP
