#!/usr/bin/env bash
# Fails when a source file includes a header of a layer it may not use, or when a third-party
# header (SDL, GL, OpenAL, Bullet, Recast/Detour, SQLite) shows up outside an engine .cpp file, or a
# D-Bus header outside an engine or services .cpp file.
#   tools/check_layers.sh [ROOT]   (ROOT defaults to the repository)
# A file belongs to the longest folder of the table that holds it, and may include headers of
# its own folder and of the folders listed after it. docs/ARCHITECTURE.md draws the same table.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

table='
@engine        engine/core engine/platform engine/physics engine/storage engine/tween engine/animation engine/audio engine/navigation engine/render engine/ui
@presentation  presentation/localization presentation/camera presentation/sound presentation/effects presentation/panels presentation/hud presentation/tutorial presentation/feedback

engine/core
engine/platform            engine/core
engine/physics             engine/core
engine/storage             engine/core
engine/tween               engine/core
engine/animation           engine/core
engine/audio               engine/core
engine/navigation          engine/core
engine/render              engine/core engine/platform engine/physics
engine/ui                  engine/core engine/platform engine/render
engine/platform/sdl        engine/core engine/platform
engine/render/gl           engine/core engine/render
template                   @engine
services                   @engine
art                        @engine
presentation/localization  @engine
presentation/camera        @engine
presentation/sound         @engine
presentation/effects       @engine
presentation/panels        @engine presentation/localization
presentation/hud           @engine services presentation/localization presentation/panels presentation/sound
presentation/tutorial      @engine presentation/localization presentation/panels presentation/hud
presentation/feedback      @engine presentation/localization presentation/panels presentation/hud presentation/sound presentation/camera
game                       @engine services art @presentation
scenes                     @engine services art template @presentation game
automation/text            engine/core engine/platform
automation                 @engine automation/text
app                        @engine engine/platform/sdl engine/render/gl automation scenes game art services @presentation template
'

cd "$root"
folders=()
for folder in $(printf '%s\n' "$table" | awk 'NF && $1 !~ /^@/ { split($1, part, "/"); print part[1] }' | sort -u); do
  [ -d "$folder" ] && folders+=("$folder")
done
find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -type f | sort | awk -v table="$table" '
  function unit_of(path,    best, u) {
    best = ""
    for (u in units) if (index(path "/", u "/") == 1 && length(u) > length(best)) best = u
    return best
  }
  function fail(message) { print message > "/dev/stderr"; ++failures }
  BEGIN {
    lines = split(table, row, "\n")
    for (i = 1; i <= lines; ++i) {
      n = split(row[i], word, " ")
      if (n == 0) continue
      if (word[1] ~ /^@/) { group[word[1]] = row[i]; sub(/^[^ ]+ +/, "", group[word[1]]); continue }
      units[word[1]] = 1
      allowed[word[1], word[1]] = 1
      for (j = 2; j <= n; ++j) {
        if (word[j] ~ /^@/) { m = split(group[word[j]], member, " "); for (k = 1; k <= m; ++k) allowed[word[1], member[k]] = 1 }
        else allowed[word[1], word[j]] = 1
      }
    }
    thirdParty = "^[ \t]*#[ \t]*include[ \t]*<(SDL|GL/|epoxy/|AL/|btBullet|BulletCollision|LinearMath|Detour|Recast|sqlite3)"
    sessionBus = "^[ \t]*#[ \t]*include[ \t]*<dbus/"
  }
  { files[++count] = $0 }
  END {
    for (f = 1; f <= count; ++f) {
      file = files[f]
      unit = unit_of(file)
      if (unit == "") { fail(file ": no layer holds this folder; add it to the table in tools/check_layers.sh"); continue }
      engineSource = index(file, "engine/") == 1 && file ~ /\.cpp$/
      busSource = (index(file, "engine/") == 1 || index(file, "services/") == 1) && file ~ /\.cpp$/
      line = 0
      while ((getline text < file) > 0) {
        ++line
        if (text ~ thirdParty && !engineSource) fail(file ":" line ": third-party headers belong in engine .cpp files")
        if (text ~ sessionBus && !busSource) fail(file ":" line ": D-Bus headers belong in engine and services .cpp files")
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        header = text; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
        target = unit_of(header)
        if (target != "" && !((unit, target) in allowed)) fail(file ":" line ": " unit " may not include " header " (" target ")")
      }
      close(file)
    }
    if (failures) { printf "layer check: %d include(s) cross the layers the wrong way (see docs/ARCHITECTURE.md)\n", failures > "/dev/stderr"; exit 1 }
    printf "layer check: %d files keep to their layers\n", count
  }'
