#pragma once
// IconCanvas: paints Shape2Ds into an image, anti-aliased over about one pixel, each shape over
// what is already there. Coordinates: origin at the top left, y down, as engine::Bitmap; one unit
// is `scale` pixels, so that a drawing made for one size paints as crisply at any other.
#include <vector>

#include <glm/glm.hpp>

#include "art/icons/Shape2D.h"
#include "engine/render/Bitmap.h"

namespace art {

class IconCanvas {
 public:
  // `width` and `height` in pixels.
  IconCanvas(int width, int height, float scale = 1);

  int Width() const { return _width; }
  int Height() const { return _height; }
  // In units.
  glm::vec2 Size() const { return glm::vec2(static_cast<float>(_width), static_cast<float>(_height)) / _scale; }

  void Fill(const Shape2D& shape, glm::vec4 color);
  // A vertical gradient over the shape's bounding box, `top` at its top edge.
  void Fill(const Shape2D& shape, glm::vec4 top, glm::vec4 bottom);
  // Multiplies colour (not alpha) of what is drawn by a grey level: locked faces.
  void Desaturate(float amount, float darken);

  engine::Bitmap ToBitmap() const;

 private:
  template <class PaintFn>
  void Cover(const Shape2D& shape, PaintFn&& paint);

  int _width;
  int _height;
  float _scale;
  std::vector<glm::vec4> _pixels;  // premultiplied
};

}  // namespace art
