#pragma once

#include "base/Types.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

// Texture coordinate: u to the right, v downwards from the top of the picture.
struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;

    constexpr Tex2F() = default;
    constexpr Tex2F(float uu, float vv) : u(uu), v(vv) {}
};

// Vertex layouts shared by the renderer and the drawing nodes. The byte layout is what the default
// programs read (position, colour as 4 normalized bytes, texture coordinate).
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V2F_C4F_T2F {
    Vec2 vertices;
    Color4F colors;
    Tex2F texCoords;
};

// One quad as two triangles (tl, bl, tr) and (tr, bl, br).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

struct V2F_C4B_T2F_Triangle {
    V2F_C4B_T2F a;
    V2F_C4B_T2F b;
    V2F_C4B_T2F c;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "V3F_C4B_T2F must be tightly packed");

}  // namespace cocos2d
