// The records of a loaded map: textures, faces, the node tree and the clipping hulls.
//
// The loader has checked every index and pointer in them, so walking them needs no checks.
#pragma once

#include "foundation/math.h"

#include <cstdint>
#include <span>

struct Efrag;
struct Node;
struct Surface;

constexpr int CONTENTS_EMPTY = -1;
constexpr int CONTENTS_SOLID = -2;
constexpr int CONTENTS_WATER = -3;
constexpr int CONTENTS_SLIME = -4;
constexpr int CONTENTS_LAVA = -5;
constexpr int CONTENTS_SKY = -6;

constexpr int MAX_MAP_HULLS = 4;
constexpr int MAX_MAP_LEAFS = 8192;  // of the world's tree, leaf 0 not counted
constexpr int MAX_TREE_DEPTH = 1024; // of node and clip trees, so that walks may recurse
constexpr int NUM_AMBIENTS = 4;

constexpr int MAX_LIGHTMAPS = 4;         // of one face
constexpr uint8_t NO_LIGHT_STYLE = 255;  // ends a face's styles
constexpr int LIGHTMAP_SCALE = 16;       // texels to a light sample
constexpr int MAX_SURFACE_EXTENTS = 512; // of every face without SURF_TILED

constexpr int MIP_LEVELS = 4;
constexpr int TEXTURE_NAME_LENGTH = 16;

struct Texture {
    char name[TEXTURE_NAME_LENGTH + 1]; // "+..." is an animation frame, "*..." a liquid, "sky..." the sky
    int width, height;                  // positive multiples of 16
    std::span<uint8_t> pixels;          // the mip levels, largest first
    int gl_texturenum;
    int fullbright_texnum; // the mask of glowing pixels, -1 when there is none
    Surface* texturechain; // the renderer's list of visible faces

    // In tenths of a second: the cycle's length (0 when not animated), and this frame's span [min, max) in it.
    int anim_total, anim_min, anim_max;
    Texture* anim_next;
    Texture* alternate_anims; // first frame of the other sequence, or null
};

// Stands in for the textures that a map lacks, on a dedicated server too.
extern Texture r_notexture;

struct Vertex {
    Vector3 position;
};

struct Edge {
    uint16_t v[2];
};

struct TextureAxis {
    Vector3 direction;
    float offset;
};

constexpr int TEX_SPECIAL = 1; // sky or liquid: no lightmap, no limit on the extents

struct TexInfo {
    TextureAxis vecs[2]; // s and t
    Texture* texture;    // never null
    int flags;
};

struct PolyVertex {
    Vector3 position;
    float s, t;
    float light_s, light_t;
};

struct GLPoly {
    GLPoly* next;  // of the same face
    GLPoly* chain; // of the same lightmap texture
    int flags;
    std::span<PolyVertex> verts;
};

constexpr int SURF_PLANEBACK = 0x02; // looks along the negative normal
constexpr int SURF_SKY = 0x04;
constexpr int SURF_TURB = 0x10;
constexpr int SURF_TILED = 0x20; // sky or liquid: subdivided, without a lightmap
constexpr int SURF_UNDERWATER = 0x80;

struct Surface {
    Plane* plane;
    TexInfo* texinfo;
    int flags;
    int firstedge, numedges; // in the model's surfedges; see Mod_SurfaceCorner
    int texturemins[2];
    int extents[2];
    uint8_t styles[MAX_LIGHTMAPS];
    const uint8_t* samples; // one whole light map for each style, or null when unlit
    GLPoly* polys;

    // The renderer's.
    int visframe;
    Surface* texturechain;
    int lightmaptexturenum;
    int light_s, light_t;
    int dlightframe;
    uint32_t dlightbits;
    int cached_light[MAX_LIGHTMAPS];
    bool cached_dlight;
    bool fullbright_draw;
    int overbright; // the value of gl_overbright that the lightmap was built for
};

struct Leaf;

// What nodes and leaves have in common, so that a child may be either.
struct TreeNode {
    int contents; // 0 for a node, negative for a leaf
    int visframe; // the renderer's mark
    Vector3 mins, maxs;
    Node* parent;

    bool IsLeaf() const { return contents < 0; }
    Node& AsNode();
    Leaf& AsLeaf();
    const Node& AsNode() const;
    const Leaf& AsLeaf() const;
};

struct Node : TreeNode {
    Plane* plane;
    TreeNode* children[2];       // front, back
    std::span<Surface> surfaces; // the faces on the plane; no face is on two nodes
};

struct Leaf : TreeNode {
    std::span<const uint8_t> compressed_vis; // from this leaf's row on; empty when it has none
    Efrag* efrags;
    std::span<Surface*> marksurfaces;
    uint8_t ambient_sound_level[NUM_AMBIENTS];
};

inline Node& TreeNode::AsNode()
{
    return static_cast<Node&>(*this);
}

inline Leaf& TreeNode::AsLeaf()
{
    return static_cast<Leaf&>(*this);
}

inline const Node& TreeNode::AsNode() const
{
    return static_cast<const Node&>(*this);
}

inline const Leaf& TreeNode::AsLeaf() const
{
    return static_cast<const Leaf&>(*this);
}

struct ClipNode {
    int32_t planenum;
    int16_t children[2]; // front, back: a clip node's number, or contents when negative
};

// The map's solid space grown by a box, so that such a box can be traced as a point.
struct Hull {
    const ClipNode* clipnodes;
    const Plane* planes;
    int firstclipnode; // the head; negative (contents) when the hull has no nodes
    int lastclipnode;
    Vector3 clip_mins, clip_maxs;
    bool available; // to the server's culling trace
};

struct SubModel {
    Vector3 mins, maxs;
    Vector3 origin;
    int headnode[MAX_MAP_HULLS];
    int visleafs;
    int firstface, numfaces;
};
