// Pictures from the WAD and from files. Small ones share two textures, the scrap, to save texture changes.

#include "foundation/filesystem.h"
#include "foundation/system.h"
#include "models/atlas.h"
#include "models/draw_parts.h"
#include "models/gl_scopes.h"
#include "models/texture_upload.h"
#include "models/textures.h"
#include "platform/palette.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Turns palette pictures into textures and draws them as quads. Draw_PicFromWad copies small
// pictures into the scrap pages in memory and gives larger ones their own texture; Draw_CachePic
// gives each file its own. Scrap additions set scrap_dirty, and DrawTinted uploads the pages
// before the next picture is drawn. Draw_InitPictures has to come first, because scrap pictures
// store a texture number counted from scrap_texnum.
constexpr int SCRAP_PAGES = 2;
constexpr int SCRAP_SIZE = 256;
constexpr int SCRAP_PICTURE_LIMIT = 64; // both sides must be shorter
constexpr float SCRAP_INSET = 0.01f;    // texels; keeps the neighbours out of a picture's edges
constexpr size_t MAX_CACHED_PICS = 128;

constexpr std::string_view MENU_PLAYER_PATH = "gfx/menuplyr.lmp";
constexpr int TRANSLATED_SIZE = 64;
constexpr uint32_t TRANSLATED_HOLE = 0x000000ff;

Atlas<SCRAP_PAGES, SCRAP_SIZE> scrap_allocated;
uint8_t scrap_texels[SCRAP_PAGES][SCRAP_SIZE * SCRAP_SIZE];
bool scrap_dirty;
int scrap_texnum;

// A std::map does not move its entries, so pointers handed out from this map and the next stay
// valid as more pictures are added.
std::map<const uint8_t*, Pic> wad_pics; // by the lump's pixels
std::map<std::string, Pic, std::less<>> menu_cachepics;

// Palette indices of the menu player, kept after its upload because Draw_TransPicTranslate
// recolours from indices.
std::vector<uint8_t> menuplyr_pixels;
int translate_texture;

AtlasPlace Scrap_AllocBlock(int width, int height)
{
    const auto place = scrap_allocated.Allocate(width, height);
    if (!place)
        Sys_Error("Scrap_AllocBlock: full");
    return *place;
}

// Copies the picture row by row into its page. One that is 24 wide at x 10 gets coordinates from
// 10.01 / 256 to 33.99 / 256.
Pic Scrap_AddPicture(const PicData& picture)
{
    const auto [page, x, y] = Scrap_AllocBlock(picture.width, picture.height);
    for (int row = 0; row < picture.height; row++)
        std::copy_n(picture.pixels.data() + row * picture.width, picture.width,
                    &scrap_texels[page][(y + row) * SCRAP_SIZE + x]);
    scrap_dirty = true;

    return {.width = picture.width,
            .height = picture.height,
            .texnum = scrap_texnum + page,
            .sl = (x + SCRAP_INSET) / SCRAP_SIZE,
            .tl = (y + SCRAP_INSET) / SCRAP_SIZE,
            .sh = (x + picture.width - SCRAP_INSET) / SCRAP_SIZE,
            .th = (y + picture.height - SCRAP_INSET) / SCRAP_SIZE};
}

// Sends both pages, even if only one has changed. Waiting for a draw lets many pictures added in a
// row share one upload.
void Scrap_Upload()
{
    for (int page = 0; page < SCRAP_PAGES; page++) {
        GL_BindForUpload(scrap_texnum + page);
        GL_Upload8({scrap_texels[page], SCRAP_SIZE, SCRAP_SIZE}, TF_ALPHA);
    }
    scrap_dirty = false;
}

Pic GL_LoadPicTexture(const PicData& picture)
{
    const int texnum = GL_CacheTexture("", picture.width, picture.height, picture.pixels.data(), TF_ALPHA);
    return {picture.width, picture.height, texnum, 0, 0, 1, 1};
}

void DrawTinted(int x, int y, const Pic& pic, float alpha)
{
    // Has to come before the picture is bound, since the upload binds the scrap textures.
    if (scrap_dirty)
        Scrap_Upload();
    const GLColor color(1, 1, 1, alpha);
    GL_Bind(pic.texnum);
    Draw_Quad(ScreenRect::At(x, y, pic.width, pic.height), {pic.sl, pic.tl, pic.sh, pic.th});
}

} // namespace

void Draw_InitPictures()
{
    translate_texture = GL_ReserveTextures(1);
    scrap_texnum = GL_ReserveTextures(SCRAP_PAGES);
}

std::optional<PicData> Draw_LoadPictureFile(const char* path)
{
    const uint8_t* file = COM_LoadTempFile(path);
    return file ? W_ReadPicture({file, size_t(com_filesize)}) : std::nullopt;
}

const Pic* Draw_PicFromWad(const char* name)
{
    const PicData picture = W_GetPicture(name);
    // Inserts an empty Pic only for a lump not seen before, so asking again takes no more scrap
    // space.
    const auto [entry, is_new] = wad_pics.try_emplace(picture.pixels.data());
    if (is_new) {
        // A picture of 63 x 63 goes into the scrap; one with a side of 64 does not.
        const bool small = picture.width < SCRAP_PICTURE_LIMIT && picture.height < SCRAP_PICTURE_LIMIT;
        entry->second = small ? Scrap_AddPicture(picture) : GL_LoadPicTexture(picture);
    }
    return &entry->second;
}

const Pic* Draw_CachePic(const char* path)
{
    if (const auto cached = menu_cachepics.find(path); cached != menu_cachepics.end())
        return &cached->second;
    // Tested after the lookup, so pictures already cached are still found when the table is full.
    if (menu_cachepics.size() == MAX_CACHED_PICS)
        Sys_Error("menu_numcachepics == MAX_CACHED_PICS");

    const auto picture = Draw_LoadPictureFile(path);
    if (!picture)
        Sys_Error("Draw_CachePic: failed to load %s", path);
    // Compares the text, not the pointer. The pixels are copied because the file's memory is
    // reused by the next temporary load.
    if (path == MENU_PLAYER_PATH)
        menuplyr_pixels.assign(picture->pixels.begin(), picture->pixels.end());
    return &(menu_cachepics[path] = GL_LoadPicTexture(*picture));
}

void Draw_Pic(int x, int y, const Pic* pic)
{
    DrawTinted(x, y, *pic, 1);
}

void Draw_TransPic(int x, int y, const Pic* pic)
{
    Draw_Pic(x, y, pic); // the alpha test of the 2-D state cuts the holes
}

void Draw_AlphaPic(int x, int y, const Pic* pic, float alpha)
{
    // The alpha test could reject texels of low alpha outright instead of letting them blend.
    const GLDisabled any_alpha(GL_ALPHA_TEST);
    const GLEnabled blending(GL_BLEND);
    DrawTinted(x, y, *pic, alpha);
}

void Draw_SubPic(int x, int y, const Pic* pic, int source_x, int source_y, int width, int height)
{
    // Texture distance for one pixel, taken from the picture's own range so that it holds inside
    // the scrap too. In a texture of its own 128 wide, a source_x of 32 and a width of 64 give
    // 0.25 to 0.75. The source must lie within the picture, or a scrap picture would show its
    // neighbours.
    const float pixel_s = (pic->sh - pic->sl) / pic->width;
    const float pixel_t = (pic->th - pic->tl) / pic->height;
    const float left = pic->sl + source_x * pixel_s, top = pic->tl + source_y * pixel_t;
    const Pic part = {width, height, pic->texnum, left, top, left + width * pixel_s, top + height * pixel_t};
    Draw_Pic(x, y, &part);
}

void Draw_TransPicTranslate(int x, int y, const Pic* pic, std::span<const uint8_t, 256> translation)
{
    // Draws nothing until Draw_CachePic has loaded the menu player. The size test keeps the row
    // reads below within the saved pixels.
    if (menuplyr_pixels.empty() || menuplyr_pixels.size() < size_t(pic->width) * size_t(pic->height))
        return;

    uint32_t texels[TRANSLATED_SIZE * TRANSLATED_SIZE];
    for (size_t v = 0; v < TRANSLATED_SIZE; v++) {
        // The division must cut to a whole row before the width is multiplied in. For a height of
        // 56, v = 63 gives row 55, the last one.
        const uint8_t* row = &menuplyr_pixels[v * pic->height / TRANSLATED_SIZE * pic->width];
        for (size_t u = 0; u < TRANSLATED_SIZE; u++) {
            const uint8_t pixel = row[u * pic->width / TRANSLATED_SIZE];
            // Holes are tested before translation, so the table can neither fill one nor make one.
            texels[v * TRANSLATED_SIZE + u] =
                pixel == TRANSPARENT_INDEX ? TRANSLATED_HOLE : palette_rgba[translation[pixel]];
        }
    }
    // Uploaded at each call into the same texture, as the translation may differ from the last.
    GL_UploadSmooth(translate_texture, {texels, TRANSLATED_SIZE, TRANSLATED_SIZE}, gl_alpha_format);

    // The quad has the picture's own size, which undoes the stretch to 64 x 64.
    const Pic translated = {pic->width, pic->height, translate_texture, 0, 0, 1, 1};
    Draw_Pic(x, y, &translated);
}
