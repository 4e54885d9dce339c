/*
 * Builds one textured quad per living particle and hands the lot to the renderer as a single
 * command. updateParticleQuads() reads the particle array kept by the base class and fills the
 * vertex array; draw() submits what was last built. The two meet in _quadCount: the vertex array
 * may hold stale entries beyond it, so that count, not the array's size, says what is valid.
 */
#include "2d/ParticleSystemQuad.h"

#include <cmath>

#include "base/Macros.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

ParticleSystemQuad::ParticleSystemQuad() = default;
ParticleSystemQuad::~ParticleSystemQuad() = default;

// A failed init happens before autorelease(), so the object can be deleted directly. On success
// the caller gets an autoreleased object and must retain it to keep it.
ParticleSystemQuad* ParticleSystemQuad::create() {
    auto* ps = new (std::nothrow) ParticleSystemQuad();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleSystemQuad();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// The base runs first because the clamp reads the member it updates. With 100 quads built and the
// limit lowered to 40, draw() submits 40 until the next rebuild.
void ParticleSystemQuad::setTotalParticles(int totalParticles) {
    ParticleSystem::setTotalParticles(totalParticles);
    if (_quadCount > _totalParticles) _quadCount = _totalParticles;
}

void ParticleSystemQuad::updateParticleQuads() {
    // The array grows but is not shrunk here, so a fluctuating particle count does not reallocate
    // each frame.
    if (_quads.size() < static_cast<size_t>(_particleCount)) _quads.resize(static_cast<size_t>(_particleCount));
    _quadCount = _particleCount;
    if (_particleCount == 0) return;

    // FREE: each particle's origin is where the emitter was, brought into today's node space.
    // RELATIVE: the same with parent-space positions.
    const bool free = _positionType == PositionType::FREE;
    const bool relative = _positionType == PositionType::RELATIVE;
    Mat4 worldToNode;
    if (free) worldToNode = getWorldToNodeTransform();

    const float opacity = _displayedOpacity / 255.0f;
    for (int i = 0; i < _particleCount; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        Vec2 pos = p.pos;
        if (free) {
            // For an unrotated, unscaled emitter moved from world x 100 to 130, a start at 100
            // becomes −30 in node space, so the particle stays put on screen.
            pos += worldToNode.transformPoint(p.startPos);
        } else if (relative) {
            // This undoes the node's own translation but not its rotation or scale. GROUPED takes
            // neither branch, so its particles follow the emitter.
            pos += p.startPos - _position;
        }

        // Clamping keeps the byte conversions below in range, since a float outside 0 to 255 has
        // no defined uint8_t value.
        const float a = std::min(1.0f, std::max(0.0f, p.color.a)) * opacity;
        const float r = std::min(1.0f, std::max(0.0f, p.color.r));
        const float g = std::min(1.0f, std::max(0.0f, p.color.g));
        const float b = std::min(1.0f, std::max(0.0f, p.color.b));
        const float k = _opacityModifyRGB ? a : 1.0f;
        const Color4B color(static_cast<uint8_t>(r * k * 255.0f + 0.5f), static_cast<uint8_t>(g * k * 255.0f + 0.5f),
                            static_cast<uint8_t>(b * k * 255.0f + 0.5f), static_cast<uint8_t>(a * 255.0f + 0.5f));

        V3F_C4B_T2F_Quad& q = _quads[static_cast<size_t>(i)];
        const float half = p.size * 0.5f;
        if (p.rotation != 0.0f) {
            // Negated so that a positive rotation turns clockwise with y pointing up: at 90
            // degrees the top-right corner lands at the bottom right.
            const float rad = -CC_DEGREES_TO_RADIANS(p.rotation);
            const float cr = std::cos(rad), sr = std::sin(rad);
            auto corner = [&](float x, float y) {
                return Vec3(x * cr - y * sr + pos.x, x * sr + y * cr + pos.y, 0.0f);
            };
            q.bl.vertices = corner(-half, -half);
            q.br.vertices = corner(half, -half);
            q.tl.vertices = corner(-half, half);
            q.tr.vertices = corner(half, half);
        } else {
            q.bl.vertices = Vec3(pos.x - half, pos.y - half, 0.0f);
            q.br.vertices = Vec3(pos.x + half, pos.y - half, 0.0f);
            q.tl.vertices = Vec3(pos.x - half, pos.y + half, 0.0f);
            q.tr.vertices = Vec3(pos.x + half, pos.y + half, 0.0f);
        }
        q.tl.texCoords = Tex2F(0.0f, 0.0f);
        q.bl.texCoords = Tex2F(0.0f, 1.0f);
        q.tr.texCoords = Tex2F(1.0f, 0.0f);
        q.br.texCoords = Tex2F(1.0f, 1.0f);
        q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = color;
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || _quadCount <= 0 || !_texture) return;
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    _quadCommand.init(_globalZOrder, _texture, program, _blendFunc, _quads.data(), _quadCount, transform, flags);
    renderer->addCommand(&_quadCommand);
}

}  // namespace cocos2d
