// The engine's named shader programs, rebuilt with attributes and uniforms,
// and the GL call log that linking, uniforms and state switches write to.
#include "platform/engine/shader_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/gl_state.h"

namespace {

TEST(ShaderCacheTest, NamedProgramsRebuiltWithAttributesAndUniforms) {
  engine::GLProgram* program =
      engine::ShaderCache::instance()->programForKey("ShaderPositionTextureColorAlphaTest");
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->isLinked());
  EXPECT_EQ(program->getAttribute("a_texCoord"), 2);
  engine::GLState* gl = engine::GLState::instance();
  gl->clearLog();
  // The log was cleared just before, so the list compared below starts here. Reset drops the
  // attribute bindings, which is why a_texCoord reads -1, and a_position is bound again before the
  // link.
  program->reset();
  EXPECT_EQ(program->getAttribute("a_texCoord"), -1);
  program->addAttribute("a_position", 0);
  program->link();
  // 0.25 is exact in binary, so both the equality check and the logged text hold without a
  // tolerance.
  program->setUniformFloat("CC_alpha_value", 0.25f);
  float value = 0;
  EXPECT_TRUE(program->getUniformFloat("CC_alpha_value", &value));
  EXPECT_EQ(value, 0.25f);
  gl->setDepthTest(true);
  gl->setProjection(engine::GLState::k2D);
  // Reset, binding an attribute and reading a uniform back leave no entry in the log.
  EXPECT_EQ(gl->log(), (std::vector<std::string>{"link ShaderPositionTextureColorAlphaTest",
                                                 "uniform ShaderPositionTextureColorAlphaTest CC_alpha_value 0.25",
                                                 "depth test on", "projection 2D"}));
  // The GL state is a shared instance, so the 2D projection and the depth test set above are not
  // left on for later tests.
  gl->setProjection(engine::GLState::k3D);
  gl->setDepthTest(false);
  EXPECT_EQ(engine::ShaderCache::instance()->programForKey("NoSuchShader"), nullptr);
}

}  // namespace
