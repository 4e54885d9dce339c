#pragma once

#include <vector>

#include "2d/ParticleSystem.h"
#include "renderer/QuadCommand.h"
#include "renderer/VertexTypes.h"

namespace cocos2d {

// Draws each particle as a textured quad (size × size, turned by its spin) in one quad command.
// Colours: premultiplied by alpha when opacity-modify-RGB is on (premultiplied texture with the normal
// blend), as they are otherwise; the node's displayed opacity scales them.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

    void setTotalParticles(int totalParticles) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ParticleSystemQuad();
    ~ParticleSystemQuad() override;

    void updateParticleQuads() override;

    std::vector<V3F_C4B_T2F_Quad> _quads;
    int _quadCount = 0;
    QuadCommand _quadCommand;
};

}  // namespace cocos2d
