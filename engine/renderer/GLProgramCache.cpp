#include "renderer/GLProgramCache.h"

#include <new>

#include "base/Log.h"
#include "renderer/GLStateCache.h"

namespace cocos2d {

namespace {

GLProgramCache* s_sharedCache = nullptr;

// Vertices already carry the model-view transform (the renderer applies it on the CPU when it
// batches); CC_MVPMatrix then holds the projection only.
const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 CC_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Texture × vertex colour. With premultiplied textures the sprite puts rgb × opacity into the vertex
// colour, so tint and fade both stay premultiplied.
const char* const kPositionTextureColorFrag = R"(
precision mediump float;
uniform sampler2D CC_Texture0;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// The texture as it is: what texture × vertex colour gives for white vertices, at less cost per
// pixel to a software rasterizer (no colour to interpolate and multiply).
const char* const kPositionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 CC_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureFrag = R"(
precision mediump float;
uniform sampler2D CC_Texture0;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const kPositionTextureAlphaTestFrag = R"(
precision mediump float;
uniform sampler2D CC_Texture0;
uniform float CC_alpha_value;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    if (texColor.a <= CC_alpha_value) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const kGrayScaleFrag = R"(
precision mediump float;
uniform sampler2D CC_Texture0;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

const char* const kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kPositionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

struct DefaultProgram {
    const char* const* name;
    const char* vert;
    const char* frag;
};

const DefaultProgram kDefaults[] = {
    {&GLProgram::SHADER_NAME_POSITION_TEXTURE, kPositionTextureVert, kPositionTextureFrag},
    {&GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, kPositionTextureColorVert, kPositionTextureColorFrag},
    {&GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, kPositionTextureColorVert, kPositionTextureColorFrag},
    {&GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, kPositionTextureColorVert, kPositionTextureAlphaTestFrag},
    {&GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV, kPositionTextureColorVert,
     kPositionTextureAlphaTestFrag},
    {&GLProgram::SHADER_NAME_POSITION_COLOR, kPositionColorVert, kPositionColorFrag},
    {&GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP, kPositionColorVert, kPositionColorFrag},
    {&GLProgram::SHADER_NAME_POSITION_GRAYSCALE, kPositionTextureColorVert, kGrayScaleFrag},
};

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!s_sharedCache) {
        // The default programs are compiled when first asked for (getGLProgram): each costs the
        // software rasterizer its compiled code, and a page draws with two or three of them.
        s_sharedCache = new (std::nothrow) GLProgramCache();
    }
    return s_sharedCache;
}

void GLProgramCache::destroyInstance() {
    if (s_sharedCache) {
        s_sharedCache->release();
        s_sharedCache = nullptr;
    }
}

GLProgramCache::GLProgramCache() = default;

GLProgramCache::~GLProgramCache() {
    for (auto& entry : _programs) entry.second->release();
}

void GLProgramCache::loadDefaultGLPrograms() {
    for (const DefaultProgram& p : kDefaults) getGLProgram(*p.name);
}

void GLProgramCache::reloadDefaultGLPrograms() {
    // Every program died with the old context, also the ones added by other code.
    for (auto& entry : _programs) {
        entry.second->reset();
        if (GL::isContextCurrent()) entry.second->link();
    }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second;
    for (const DefaultProgram& p : kDefaults) {
        if (key != *p.name) continue;
        // Defaults with the same sources share one compiled program.
        GLProgram* program = nullptr;
        for (const DefaultProgram& q : kDefaults) {
            auto same = _programs.find(*q.name);
            if (&q != &p && q.vert == p.vert && q.frag == p.frag && same != _programs.end()) program = same->second;
        }
        if (!program) program = GLProgram::createWithByteArrays(p.vert, p.frag);
        if (!program) return nullptr;
        addGLProgram(program, key);
        return program;
    }
    log("GLProgramCache::getGLProgram: no program named '%s'", key.c_str());
    return nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    program->retain();
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        _programs.emplace(key, program);
    }
}

}  // namespace cocos2d
