/*
 * Compiles the solid model's faces into one OpenGL display list. The caller's callbacks choose
 * each object and its colour; the material then goes through the cache and the faces through
 * EmitFaces. The cache remembers the last material between objects, so a run of one colour sends
 * it once. Because the commands are recorded, a new list needs a cleared cache to carry its own
 * first material.
 */
#include "views/solid_lists.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "drawing/solid/solid_options.h"

void SolidMaterialCache::Set(const SolidColour& c, float alpha) {
  const SolidViewOptionsRecord& o = SolidViewOptions;
  const int opts[5] = {o.ambient, o.diffuse, o.specular, o.shininess, alpha < 1 ? 1 : 0};
  if (valid_ && c.r == colour_.r && c.g == colour_.g && c.b == colour_.b && std::equal(opts, opts + 5, options_))
    return;
  // A channel of 200 with an option of 50 gives 200 x 50 / 25600 = 0.39.
  auto scaled = [&](int option, GLfloat out[4]) {
    out[0] = static_cast<GLfloat>(c.r * option / 25600.0);
    out[1] = static_cast<GLfloat>(c.g * option / 25600.0);
    out[2] = static_cast<GLfloat>(c.b * option / 25600.0);
    out[3] = alpha;
  };
  GLfloat amb[4], dif[4], spe[4];
  scaled(o.ambient, amb);
  scaled(o.diffuse, dif);
  scaled(o.specular, spe);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, dif);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spe);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLfloat>(o.shininess * 0.01));
  valid_ = true;
  colour_ = c;
  std::copy(opts, opts + 5, options_);
}

namespace {

void EmitFaces(const cObjectgl& o, GLuint name, const cObjectgl* d, double factor, const Vector3& target) {
  if (d && d->vertices.size() != o.vertices.size()) d = nullptr;
  for (const cFacegl& f : o.faces) {
    if (f.count <= 0) continue;
    glLoadName(name);
    glBegin(static_cast<GLenum>(f.primitive));
    glNormal3d(f.normal.x, f.normal.y, f.normal.z);
    for (int k = 0; k < f.count; ++k) {
      const size_t vi = static_cast<size_t>(f.v[k]);
      // A negative index turns into a huge size_t and is skipped here too.
      if (vi >= o.vertices.size()) continue;
      const Vector3& u = o.vertices[vi];
      Vector3 p = u;
      if (d) {
        const Vector3& w = d->vertices[vi];
        // The scaled displacement is rounded before it is added: from 100 to 103 with factor 2.5
        // is 7.5, so 8, and the vertex lands on 108.
        p = {std::round((w.x - u.x) * factor) + u.x, std::round((w.y - u.y) * factor) + u.y,
             std::round((w.z - u.z) * factor) + u.z};
      }
      glVertex3i(static_cast<GLint>(std::lround(p.x - target.x)), static_cast<GLint>(std::lround(p.y - target.y)),
                 static_cast<GLint>(std::lround(p.z - target.z)));
    }
    glEnd();
  }
}

}  // namespace

void CompileSolidList(unsigned list, const cModelgl& model, const cModelgl* deformed, double factor,
                      const Vector3& target, const std::function<bool(const cObjectgl&)>& accept,
                      const std::function<SolidColour(const cObjectgl&)>& colour, float alpha,
                      SolidMaterialCache& cache) {
  if (!list) return;
  if (deformed && deformed->objects.size() != model.objects.size()) deformed = nullptr;
  glNewList(list, GL_COMPILE);
  for (size_t i = 0; i < model.objects.size(); ++i) {
    const cObjectgl& o = model.objects[i];
    if (o.Empty() || !accept(o)) continue;
    cache.Set(colour(o), alpha);
    // The name counts skipped objects as well, so name less one stays an index into model.objects.
    EmitFaces(o, static_cast<GLuint>(i + 1), deformed ? &deformed->objects[i] : nullptr, factor, target);
  }
  glEndList();
}
