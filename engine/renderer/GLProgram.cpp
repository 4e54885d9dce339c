/*
 * Builds a shader pair into a GL program on demand and sets its uniforms. Sources are stored
 * first; link() compiles them at once if a context is current, otherwise ensureBuilt() does so at
 * the first use. _program is nonzero only after a successful link, and _buildFailed blocks further
 * attempts until reset() or a new init. The uniform setters make this program current and leave it
 * so.
 */
#include "renderer/GLProgram.h"

#include <new>
#include <vector>

#include "base/Log.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

// These strings are the lookup keys in GLProgramCache, and some differ from their constant's name,
// such as "ShaderUIGrayScale".
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE = "ShaderPositionTexture";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV = "ShaderPositionTextureColorAlphaTest_NoMV";
const char* GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
const char* GLProgram::SHADER_NAME_POSITION_GRAYSCALE = "ShaderUIGrayScale";

// The spelling must match the shader sources: glBindAttribLocation accepts an unknown name without
// an error, and the attribute would then get a slot chosen by the linker.
const char* GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

const char* GLProgram::UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";
const char* GLProgram::UNIFORM_NAME_SAMPLER0 = "CC_Texture0";
const char* GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE = "CC_alpha_value";

// Returns null if the build fails while a context is current. Without a context it returns a
// program not yet compiled, whose shader errors appear only at first use. The result is
// autoreleased, so whoever keeps it must retain it, as GLProgramCache does.
GLProgram* GLProgram::createWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray) {
    auto* program = new (std::nothrow) GLProgram();
    if (program && program->initWithByteArrays(vShaderByteArray, fShaderByteArray)) {
        program->autorelease();
        return program;
    }
    delete program;
    return nullptr;
}

GLProgram::~GLProgram() {
    // Without a current context no GL call can be made, so the name is left alone.
    if (_program != 0 && GL::isContextCurrent()) GL::deleteProgram(_program);
}

bool GLProgram::initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray) {
    if (!vShaderByteArray || !fShaderByteArray) {
        log("GLProgram::initWithByteArrays: missing shader source");
        return false;
    }
    _vertexSource = vShaderByteArray;
    _fragmentSource = fShaderByteArray;
    _buildFailed = false;
    if (GL::isContextCurrent()) return link();
    return true;
}

GLuint GLProgram::compileShader(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const GLchar* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log (length 0) still prints as an empty string.
    std::vector<GLchar> infoLog(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(infoLog.size()), nullptr, infoLog.data());
    log("GLProgram: failed to compile %s shader: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog.data());
    glDeleteShader(shader);
    return 0;
}

bool GLProgram::link() {
    if (_program != 0) return true;
    // A missing context does not count as a failed build: _buildFailed stays unset and a later use
    // tries again.
    if (!GL::isContextCurrent()) return false;
    _uniformLocations.clear();
    GLuint vs = compileShader(GL_VERTEX_SHADER, _vertexSource);
    // The fragment shader is skipped once the vertex shader has failed, so just the first error is
    // logged.
    GLuint fs = vs ? compileShader(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        _buildFailed = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings take effect at the next link, so they have to come before glLinkProgram.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // A linked program keeps its own executable, so the shader objects can go whether or not the
    // link succeeded.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<GLchar> infoLog(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(infoLog.size()), nullptr, infoLog.data());
        log("GLProgram: failed to link program: %s", infoLog.data());
        glDeleteProgram(program);
        _buildFailed = true;
        return false;
    }
    // Set before updateUniforms(), which returns early while _program is 0.
    _program = program;
    _buildFailed = false;
    updateUniforms();
    return true;
}

// A uniform the linked program does not use gets location -1, which the setters skip. glUniform1i
// writes to the current program, so this one is made current before its sampler is pointed at
// texture unit 0.
void GLProgram::updateUniforms() {
    if (_program == 0) return;
    _mvpLocation = glGetUniformLocation(_program, UNIFORM_NAME_MVP_MATRIX);
    _samplerLocation = glGetUniformLocation(_program, UNIFORM_NAME_SAMPLER0);
    _alphaLocation = glGetUniformLocation(_program, UNIFORM_NAME_ALPHA_TEST_VALUE);
    if (_samplerLocation >= 0) {
        GL::useProgram(_program);
        glUniform1i(_samplerLocation, 0);
    }
}

bool GLProgram::ensureBuilt() {
    if (_program != 0) return true;
    if (_buildFailed) return false;
    return link();
}

void GLProgram::use() {
    if (ensureBuilt()) GL::useProgram(_program);
}

// The sources and the alpha threshold survive, so the rebuilt program behaves as before. Clearing
// _buildFailed gives a program that failed on the old context another try on the new one.
void GLProgram::reset() {
    _program = 0;
    _buildFailed = false;
    _uniformLocations.clear();
    _mvpLocation = _samplerLocation = _alphaLocation = -1;
}

GLuint GLProgram::getProgram() {
    ensureBuilt();
    return _program;
}

// Locations are cached by name, including -1 for names not found, so repeated lookups cost no GL
// query. link() and reset() empty the cache because locations hold for one linked program only.
GLint GLProgram::getUniformLocation(const std::string& name) {
    if (!ensureBuilt()) return -1;
    auto it = _uniformLocations.find(name);
    if (it != _uniformLocations.end()) return it->second;
    GLint location = glGetUniformLocation(_program, name.c_str());
    _uniformLocations.emplace(name, location);
    return location;
}

GLint GLProgram::getAttribLocation(const std::string& name) {
    if (!ensureBuilt()) return -1;
    return glGetAttribLocation(_program, name.c_str());
}

// A negative location returns before ensureBuilt(), so setting an absent uniform neither compiles
// nor switches programs.
void GLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    if (location < 0 || !ensureBuilt()) return;
    GL::useProgram(_program);
    glUniform1i(location, i1);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    if (location < 0 || !ensureBuilt()) return;
    GL::useProgram(_program);
    glUniform1f(location, f1);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    if (location < 0 || !ensureBuilt()) return;
    GL::useProgram(_program);
    glUniform4f(location, f1, f2, f3, f4);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                unsigned int numberOfMatrices) {
    if (location < 0 || !ensureBuilt()) return;
    GL::useProgram(_program);
    // OpenGL ES 2 requires the transpose argument to be GL_FALSE, so the array holds column-major
    // matrices of 16 floats each.
    glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrixArray);
}

void GLProgram::setMVPMatrix(const Mat4& mvp) {
    if (!ensureBuilt()) return;
    GL::useProgram(_program);
    if (_mvpLocation >= 0) glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, mvp.m);
    // The threshold is uploaded here, so a value given to setAlphaTestValue() reaches the shader
    // with the next matrix update.
    if (_alphaLocation >= 0) glUniform1f(_alphaLocation, _alphaTestValue);
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    // The projection stands on the left, so a vertex goes through the model-view transform first.
    // For vertices already transformed on the CPU, modelView must be identity or they would be
    // moved twice.
    setMVPMatrix(Renderer::currentProjection() * modelView);
}

}  // namespace cocos2d
