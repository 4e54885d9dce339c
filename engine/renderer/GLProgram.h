#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "math/Mat4.h"

namespace cocos2d {

// A GLSL ES 1.00 vertex + fragment shader pair linked into one program.
//
// Attributes are bound to fixed slots before linking (a_position 0, a_color 1, a_texCoord 2), so every
// program reads the renderer's vertex layout. The sources are kept: the program compiles lazily on
// first use with a current context, and reset() + a later use rebuild it after a lost context.
// Compile or link failures log the shader's info log once and leave the program unusable (use() is
// then a no-op draw-wise) instead of crashing.
class GLProgram : public Ref {
public:
    enum {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2,
        VERTEX_ATTRIB_MAX,
    };

    // Names of the default programs in GLProgramCache.
    static const char* SHADER_NAME_POSITION_TEXTURE;                   // texture only (vertices are pre-transformed)
    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR;             // texture × vertex colour
    static const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;      // same (vertices are pre-transformed)
    static const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST;        // discards alpha <= CC_alpha_value
    static const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV;  // same
    static const char* SHADER_NAME_POSITION_COLOR;                     // vertex colour only
    static const char* SHADER_NAME_POSITION_COLOR_NO_MVP;              // same
    static const char* SHADER_NAME_POSITION_GRAYSCALE;                 // luminance of texture × colour

    static const char* ATTRIBUTE_NAME_POSITION;   // "a_position"
    static const char* ATTRIBUTE_NAME_COLOR;      // "a_color"
    static const char* ATTRIBUTE_NAME_TEX_COORD;  // "a_texCoord"

    static const char* UNIFORM_NAME_MVP_MATRIX;        // "CC_MVPMatrix"
    static const char* UNIFORM_NAME_SAMPLER0;          // "CC_Texture0"
    static const char* UNIFORM_NAME_ALPHA_TEST_VALUE;  // "CC_alpha_value"

    static GLProgram* createWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    bool initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);

    // Compiles and links now (needs a current context); false with a log line on failure.
    bool link();
    // Re-reads the built-in uniform locations (done by link()).
    void updateUniforms();
    // Makes the program current, compiling it first when needed.
    void use();
    // Forgets the GL program without deleting it (its context is gone); the next use() rebuilds it.
    void reset();

    // The GL name, compiling first when needed; 0 without a context or after a failed build.
    GLuint getProgram();
    bool isLinked() const { return _program != 0; }

    GLint getUniformLocation(const std::string& name);
    GLint getAttribLocation(const std::string& name);

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray, unsigned int numberOfMatrices);

    // Sets CC_MVPMatrix = current projection × modelView, CC_Texture0 = unit 0 and, when the program
    // has it, CC_alpha_value. The projection is the top of the director's projection stack.
    void setUniformsForBuiltins(const Mat4& modelView);
    // Sets CC_MVPMatrix directly.
    void setMVPMatrix(const Mat4& mvp);

    // Threshold of the alpha-test programs (default 0).
    void setAlphaTestValue(float value) { _alphaTestValue = value; }
    float getAlphaTestValue() const { return _alphaTestValue; }

protected:
    GLProgram() = default;
    ~GLProgram() override;

private:
    bool ensureBuilt();
    static GLuint compileShader(GLenum type, const std::string& source);

    std::string _vertexSource;
    std::string _fragmentSource;
    GLuint _program = 0;
    bool _buildFailed = false;  // do not retry (and re-log) a broken program every frame
    GLint _mvpLocation = -1;
    GLint _samplerLocation = -1;
    GLint _alphaLocation = -1;
    float _alphaTestValue = 0.0f;
    std::unordered_map<std::string, GLint> _uniformLocations;
};

}  // namespace cocos2d
