#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/display/Texture.h"
#include "engine/render/BoxBlur.h"
#include "engine/render/PictureReduction.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderTarget.h"

namespace engine {

// Texels are read as words: R, G, B, A in memory make 0xAABBGGRR.
static_assert(std::endian::native == std::endian::little);

namespace {

SDL_Surface* makeSurface(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("An offscreen target needs a size above zero");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
    return s;
}

SDL_Renderer* makeRenderer(SDL_Surface* surface) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Cannot make a software renderer: ") + SDL_GetError());
    }
    return r;
}

struct Clip {
    int left, top, right, bottom;
};

// Colour channels (and alpha) of a triangle as planes over the target: c(x, y) = base + dx*x + dy*y.
struct Planes {
    double base[4], dx[4], dy[4];
};

double channel(const Vertex& v, int k) {
    return k == 0 ? v.r : k == 1 ? v.g : k == 2 ? v.b : v.a;
}

bool planes(const Vertex& a, const Vertex& b, const Vertex& c, Planes& p) {
    const double det = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    if (std::abs(det) < 1e-12) return false;
    for (int k = 0; k < 4; ++k) {
        const double ca = channel(a, k), cb = channel(b, k) - ca, cc = channel(c, k) - ca;
        p.dx[k] = (cb * (double(c.y) - a.y) - cc * (double(b.y) - a.y)) / det;
        p.dy[k] = (cc * (double(b.x) - a.x) - cb * (double(c.x) - a.x)) / det;
        p.base[k] = ca - p.dx[k] * a.x - p.dy[k] * a.y;
    }
    return true;
}

// Walks the rows of the pixels whose centres lie inside the triangle: span(y, x0, x1, xl, xr) for
// each, [x0, x1) within the clip, xl and xr the edges at the row's centre. Shared edges are
// computed the same way from both sides, so neighbouring triangles neither overlap nor leave gaps.
// Floor and ceiling as whole numbers without a call into the maths library, for the inner loops
// (positions far outside any target are held at a billion).
inline int floorInt(double v) {
    v = std::clamp(v, -1e9, 1e9);
    const int i = int(v);
    return i - (v < i);
}

inline int ceilInt(double v) {
    v = std::clamp(v, -1e9, 1e9);
    const int i = int(v);
    return i + (v > i);
}

//
// The slope of an edge is its width over its height, divided out at every row (`Exact`, as flat
// triangles always were) or taken once (the quicker way, for drawings with no older pixels to match).
template <bool Exact = true, class Span>
void forEachSpan(const Clip& clip, const Vertex& va, const Vertex& vb, const Vertex& vc, Span&& span) {
    const Vertex* p[3] = {&va, &vb, &vc};
    std::sort(p, p + 3,
              [](const Vertex* u, const Vertex* v) { return u->y < v->y || (u->y == v->y && u->x < v->x); });
    if (p[2]->y == p[0]->y) return;
    // x along an edge at height y, computed the same way from both sides of it.
    struct Edge {
        double x, y, dx, dy, slope;
        double at(double yc) const { return Exact ? x + (yc - y) * dx / dy : x + (yc - y) * slope; }
    };
    auto edge = [](const Vertex* from, const Vertex* to) {
        const double dx = double(to->x) - from->x, dy = double(to->y) - from->y;
        return Edge{from->x, from->y, dx, dy, dy != 0 ? dx / dy : 0};
    };
    const Edge longEdge = edge(p[0], p[2]);
    const Edge upper = edge(p[0], p[1]), lower = edge(p[1], p[2]);
    const int yStart = std::max(clip.top, ceilInt(p[0]->y - 0.5));
    const int yEnd = std::min(clip.bottom, ceilInt(p[2]->y - 0.5));
    for (int y = yStart; y < yEnd; ++y) {
        const double yc = y + 0.5;
        const double xa = longEdge.at(yc);
        const double xb = yc < p[1]->y ? upper.at(yc) : lower.at(yc);
        const double xl = std::min(xa, xb), xr = std::max(xa, xb);
        const int x0 = std::max(clip.left, ceilInt(xl - 0.5));
        const int x1 = std::min(clip.right, ceilInt(xr - 0.5));
        if (x0 < x1) span(y, x0, x1, xl, xr);
    }
}

std::uint32_t* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            std::size_t(y) * s->pitch);
}

// Fills the triangle, one colour a row (the colour planes taken at the row's middle).
void fillTriangle(SDL_Surface* s, const Clip& clip, const Vertex& va, const Vertex& vb, const Vertex& vc) {
    Planes pl;
    if (!planes(va, vb, vc, pl)) return;
    forEachSpan(clip, va, vb, vc, [&](int y, int x0, int x1, double xl, double xr) {
        const double xm = (xl + xr) / 2, yc = y + 0.5;
        std::uint32_t c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = std::uint32_t(std::clamp(int(pl.base[k] + pl.dx[k] * xm + pl.dy[k] * yc + 0.5), 0, 255));
        PixelBlend::colourOver(rowOf(s, y) + x0, x1 - x0, {c[0], c[1], c[2], c[3]});
    });
}

}  // namespace

// Where a drawing takes its texels: the straight bytes of a decoded picture (or of a part averaged
// down), or the premultiplied words a render target draws into.
struct TexelRows {
    const std::uint8_t* base;
    std::size_t stride;  // bytes a row
    bool premultiplied;
    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(base + y * stride);
    }
    // R, G, B, A bytes (straight) of one texel, read as one word.
    std::uint32_t straight(int x, int y) const {
        const std::uint32_t t = row(y)[x];
        return premultiplied ? PixelBlend::straightTexel(t) : t;
    }
};

namespace {

TexelRows texelsOf(const TextureData& image) {
    if (const std::uint32_t* drawn = image.drawnPixels())
        return {reinterpret_cast<const std::uint8_t*>(drawn), std::size_t(image.drawnPitch()) * 4, true};
    return {image.pixels().data(), std::size_t(image.width()) * 4, false};
}

}  // namespace

bool OffscreenRenderer::drawDirect(const Vertex* v, std::size_t vertexCount, const int* indices,
                                   std::size_t indexCount, const Texture* texture) {
    if (texture)
        return (indices && drawTexturedQuads(v, indices, indexCount, *texture)) ||
               drawTexturedTriangles(v, vertexCount, indices, indexCount, *texture);
    const std::size_t count = indices ? indexCount : vertexCount;
    auto at = [&](std::size_t k) -> const Vertex& { return v[indices ? indices[k] : k]; };
    // Spans take one colour per row: that is exact for flat colours and vertical gradients on an
    // upright target; anything that changes colour across a row is left to SDL.
    for (std::size_t k = 0; k + 2 < count; k += 3) {
        const Vertex &a = at(k), &b = at(k + 1), &c = at(k + 2);
        if (a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b && a.a == b.a &&
            a.a == c.a)
            continue;
        Planes pl;
        if (!planes(a, b, c, pl)) continue;
        const double w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
        for (int ch = 0; ch < 4; ++ch)
            if (std::abs(pl.dx[ch]) * w > 1.0) return false;
    }
    flush();  // what SDL has queued lies below
    Clip clip{0, 0, width_, height_};
    int l, t, r, b;
    if (currentClip(l, t, r, b))
        clip = {std::max(l, 0), std::max(t, 0), std::min(r, width_), std::min(b, height_)};
    if (clip.left >= clip.right || clip.top >= clip.bottom) return true;
    for (std::size_t k = 0; k + 2 < count; k += 3) fillTriangle(surface_, clip, at(k), at(k + 1), at(k + 2));
    return true;
}

namespace {

// An upright rectangle with its texture laid straight on it (possibly mirrored) and one colour.
struct TexturedRect {
    float left, top, right, bottom;
    float uLeft, vTop, uRight, vBottom;
    std::uint8_t r, g, b, a;
};

bool asRect(const Vertex* v, const int* idx, TexturedRect& out) {
    const Vertex* q[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        const Vertex* p = &v[idx[k]];
        bool seen = false;
        for (int i = 0; i < n; ++i) seen = seen || (q[i]->x == p->x && q[i]->y == p->y);
        if (!seen) {
            if (n == 4) return false;
            q[n++] = p;
        }
    }
    if (n != 4) return false;
    float x0 = q[0]->x, x1 = q[0]->x, y0 = q[0]->y, y1 = q[0]->y;
    for (const Vertex* p : q) {
        x0 = std::min(x0, p->x), x1 = std::max(x1, p->x), y0 = std::min(y0, p->y), y1 = std::max(y1, p->y);
        if (p->r != q[0]->r || p->g != q[0]->g || p->b != q[0]->b || p->a != q[0]->a) return false;
    }
    out = {x0, y0, x1, y1, 0, 0, 0, 0, q[0]->r, q[0]->g, q[0]->b, q[0]->a};
    bool hasU[2] = {false, false}, hasV[2] = {false, false};
    for (const Vertex* p : q) {
        if (p->x != x0 && p->x != x1) return false;
        if (p->y != y0 && p->y != y1) return false;
        const int side = p->x == x1, edge = p->y == y1;
        float& u = side ? out.uRight : out.uLeft;
        float& w = edge ? out.vBottom : out.vTop;
        if (hasU[side] && u != p->u) return false;  // u must follow x alone, v follow y alone
        if (hasV[edge] && w != p->v) return false;
        u = p->u, w = p->v, hasU[side] = hasV[edge] = true;
    }
    return true;
}

}  // namespace

// Nearest texels, kept inside the part of the image that the texture coordinates span (atlas
// neighbours never bleed in): [lo, hi] of `size` texels.
static void texelRange(float a, float b, int size, int& lo, int& hi) {
    lo = std::clamp(int(std::floor(std::min(a, b) * size + 1e-3f)), 0, size - 1);
    hi = std::clamp(int(std::ceil(std::max(a, b) * size - 1e-3f)) - 1, lo, size - 1);
}

void OffscreenRenderer::texelSpan(std::uint32_t* row, int n, const std::uint32_t* texelRow,
                                  const int* columns, bool contiguous, bool premultiplied,
                                  const PixelBlend::Tint& tint) {
    const std::uint32_t* texels = texelRow + columns[0];
    if (!contiguous) {
        // Drawn larger than stored (or mirrored): the row's texels gathered first.
        gathered_.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) gathered_[std::size_t(i)] = texelRow[columns[i]];
        texels = gathered_.data();
    }
    if (premultiplied)
        PixelBlend::premultipliedOver(row, texels, n, tint);
    else
        PixelBlend::texelsOver(row, texels, n, tint);
}

static bool isContiguous(const std::vector<int>& columns, int n) {
    for (int i = 1; i < n; ++i)
        if (columns[std::size_t(i)] != columns[0] + i) return false;
    return true;
}

bool OffscreenRenderer::drawTexturedQuads(const Vertex* v, const int* idx, std::size_t count,
                                          const Texture& texture) {
    if (count % 6 != 0) return false;
    for (std::size_t k = 0; k < count; k += 6) {
        TexturedRect r;
        if (!asRect(v, idx + k, r)) return false;
    }
    flush();  // what SDL has queued lies below
    Clip clip{0, 0, width_, height_};
    int l, t, rr, bb;
    if (currentClip(l, t, rr, bb))
        clip = {std::max(l, 0), std::max(t, 0), std::min(rr, width_), std::min(bb, height_)};
    const TextureData& img = *texture.data();
    const int tw = img.width(), th = img.height();
    const TexelRows whole = texelsOf(img);
    for (std::size_t k = 0; k < count; k += 6) {
        TexturedRect r;
        asRect(v, idx + k, r);
        const int x0 = std::max(clip.left, ceilInt(r.left - 0.5f)),
                  x1 = std::min(clip.right, ceilInt(r.right - 0.5f));
        const int y0 = std::max(clip.top, ceilInt(r.top - 0.5f)),
                  y1 = std::min(clip.bottom, ceilInt(r.bottom - 0.5f));
        if (x0 >= x1 || y0 >= y1 || r.a == 0) continue;
        int uMin, uMax, vMin, vMax;
        texelRange(r.uLeft, r.uRight, tw, uMin, uMax);
        texelRange(r.vTop, r.vBottom, th, vMin, vMax);
        const double spanX = r.right - r.left, spanY = r.bottom - r.top;
        // Each target pixel takes one texel. Drawn much smaller than stored (pictures below 1080p,
        // small text), the part is first averaged down once by whole factors and kept, so that a
        // pixel's texel stands for all the texels it covers.
        const double perPixelX = std::abs(r.uRight - r.uLeft) * tw / spanX;
        const double perPixelY = std::abs(r.vBottom - r.vTop) * th / spanY;
        TexelRows source = whole;
        int partLeft = 0, partTop = 0;
        double factorX = 1, factorY = 1;
        int columnsLo = uMin, columnsHi = uMax, rowsLo = vMin, rowsHi = vMax;
        if (perPixelX >= 1.5 || perPixelY >= 1.5) {
            // Footprints in 64ths of a texel: a picture drawn at one size keeps one copy.
            const int fx = perPixelX >= 1.5 ? int(std::lround(perPixelX * 64)) : 64;
            const int fy = perPixelY >= 1.5 ? int(std::lround(perPixelY * 64)) : 64;
            // Kept with the picture: every target drawing it at this size shares the one copy.
            const PictureReduction::Result& part =
                texture.data()->reduced({uMin, vMin, uMax - uMin + 1, vMax - vMin + 1, fx, fy});
            source = {part.pixels.data(), std::size_t(part.width) * 4, false};
            partLeft = uMin, partTop = vMin;
            factorX = fx / 64.0, factorY = fy / 64.0;
            columnsLo = rowsLo = 0;
            columnsHi = part.width - 1, rowsHi = part.height - 1;
        }
        const ColumnMap& map = columnMap(
            {r.left, r.right, r.uLeft, r.uRight, factorX, tw, partLeft, columnsLo, columnsHi, x0, x1});
        const int n = x1 - x0;
        const int* columns = map.columns.data();
        const PixelBlend::Tint tint{r.r, r.g, r.b, r.a};
        for (int y = y0; y < y1; ++y) {
            const double vv = r.vTop + (y + 0.5 - r.top) / spanY * (r.vBottom - r.vTop);
            const int texelRow = std::clamp(floorInt((vv * th - partTop) / factorY), rowsLo, rowsHi);
            std::uint32_t* target = rowOf(surface_, y) + x0;
            if (map.runs.empty()) {
                texelSpan(target, n, source.row(texelRow), columns, map.contiguous, source.premultiplied,
                          tint);
                continue;
            }
            // A few texels taken twice or skipped: the runs between them are laid straight.
            for (std::size_t i = 0; i + 1 < map.runs.size(); ++i) {
                const int from = map.runs[i], to = map.runs[i + 1];
                texelSpan(target + from, to - from, source.row(texelRow), columns + from, true,
                          source.premultiplied, tint);
            }
        }
    }
    return true;
}

const OffscreenRenderer::ColumnMap& OffscreenRenderer::columnMap(const ColumnKey& key) {
    for (const ColumnMap& known : columnMaps_)
        if (known.key == key) return known;
    if (columnMaps_.size() < 16) columnMaps_.emplace_back();
    ColumnMap& map = columnMaps_[nextColumnMap_];
    nextColumnMap_ = (nextColumnMap_ + 1) % 16;
    map.key = key;
    const int n = key.x1 - key.x0;
    const double spanX = key.right - key.left;  // as the rectangle gives it, in floats
    map.columns.resize(std::size_t(n));
    for (int x = key.x0; x < key.x1; ++x) {
        const double u = key.uLeft + (x + 0.5 - key.left) / spanX * (key.uRight - key.uLeft);
        map.columns[std::size_t(x - key.x0)] =
            std::clamp(floorInt((u * key.width - key.partLeft) / key.factor), key.lo, key.hi);
    }
    map.contiguous = isContiguous(map.columns, n);
    map.runs.clear();
    if (!map.contiguous) {
        map.runs.push_back(0);
        for (int i = 1; i < n; ++i)
            if (map.columns[std::size_t(i)] != map.columns[std::size_t(i - 1)] + 1) map.runs.push_back(i);
        map.runs.push_back(n);
        // Drawn larger or mirrored, nearly every texel starts a run: gathering them is quicker.
        if (map.runs.size() * 8 > std::size_t(n)) map.runs.clear();
    }
    return map;
}

bool OffscreenRenderer::drawTexturedTriangles(const Vertex* v, std::size_t vertexCount, const int* idx,
                                              std::size_t indexCount, const Texture& texture) {
    // Triangles laid upright on their picture by one mapping (u follows x alone, v follows y
    // alone, as a circle cut out of a cached drawing is), in one colour, near their own size:
    // anything else is SDL's.
    const std::size_t count = idx ? indexCount : vertexCount;
    if (count == 0 || count % 3 != 0) return false;
    auto at = [&](std::size_t k) -> const Vertex& { return v[idx ? idx[k] : k]; };
    const TextureData& img = *texture.data();
    const int tw = img.width(), th = img.height();
    // The mapping, in texels: u = uAt0 + uPerX * x, v = vAt0 + vPerY * y.
    bool mapped = false;
    double uPerX = 0, vPerY = 0, uAt0 = 0, vAt0 = 0;
    for (std::size_t k = 0; k < count && !mapped; k += 3) {
        const Vertex &a = at(k), &b = at(k + 1), &c = at(k + 2);
        const double det =
            (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
        if (std::abs(det) < 1e-9) continue;
        const double du[2] = {(double(b.u) - a.u) * tw, (double(c.u) - a.u) * tw};
        const double dv[2] = {(double(b.v) - a.v) * th, (double(c.v) - a.v) * th};
        uPerX = (du[0] * (double(c.y) - a.y) - du[1] * (double(b.y) - a.y)) / det;
        vPerY = (dv[1] * (double(b.x) - a.x) - dv[0] * (double(c.x) - a.x)) / det;
        uAt0 = a.u * tw - uPerX * a.x, vAt0 = a.v * th - vPerY * a.y;
        mapped = true;
    }
    if (!mapped) return true;  // nothing has an area
    if (std::abs(uPerX) >= 1.5 || std::abs(vPerY) >= 1.5) return false;
    const Vertex& first = at(0);
    float uLo = first.u, uHi = first.u, vLo = first.v, vHi = first.v, yLo = first.y, yHi = first.y;
    for (std::size_t k = 0; k < count; ++k) {
        const Vertex& p = at(k);
        if (p.r != first.r || p.g != first.g || p.b != first.b || p.a != first.a) return false;
        if (std::abs(uAt0 + uPerX * p.x - double(p.u) * tw) > 0.01 ||
            std::abs(vAt0 + vPerY * p.y - double(p.v) * th) > 0.01)
            return false;
        uLo = std::min(uLo, p.u), uHi = std::max(uHi, p.u), vLo = std::min(vLo, p.v),
        vHi = std::max(vHi, p.v);
        yLo = std::min(yLo, p.y), yHi = std::max(yHi, p.y);
    }
    if (first.a == 0) return true;
    flush();  // what SDL has queued lies below
    Clip clip{0, 0, width_, height_};
    int l, t, rr, bb;
    if (currentClip(l, t, rr, bb))
        clip = {std::max(l, 0), std::max(t, 0), std::min(rr, width_), std::min(bb, height_)};
    clip.top = std::max(clip.top, int(std::floor(yLo)));
    clip.bottom = std::min(clip.bottom, int(std::ceil(yHi)) + 1);
    if (clip.left >= clip.right || clip.top >= clip.bottom) return true;
    int uMin, uMax, vMin, vMax;
    texelRange(uLo, uHi, tw, uMin, uMax);
    texelRange(vLo, vHi, th, vMin, vMax);
    const TexelRows source = texelsOf(img);
    const PixelBlend::Tint tint{first.r, first.g, first.b, first.a};
    auto column = [&](int x) { return std::clamp(floorInt(uAt0 + uPerX * (x + 0.5)), uMin, uMax); };
    auto span = [&](int y, int x0, int x1) {
        const int texelRow = std::clamp(floorInt(vAt0 + vPerY * (y + 0.5)), vMin, vMax);
        const int n = x1 - x0;
        // Near 1:1 each step moves by no more than two texels and no fewer than none, so ends n - 1
        // apart mean every step is one: the texels follow one another.
        const int first = column(x0);
        if (uPerX > 0 && uPerX < 2 && column(x1 - 1) - first == n - 1) {
            texelSpan(rowOf(surface_, y) + x0, n, source.row(texelRow), &first, true, source.premultiplied,
                      tint);
            return;
        }
        columns_.resize(std::size_t(n));
        for (int x = x0; x < x1; ++x) columns_[std::size_t(x - x0)] = column(x);
        texelSpan(rowOf(surface_, y) + x0, n, source.row(texelRow), columns_.data(),
                  isContiguous(columns_, n), source.premultiplied, tint);
    };
    // Triangles that meet edge to edge (a fan) make one run a row: each row is then drawn once,
    // whole, rather than in the many short pieces of thin triangles. Runs never overlap, so a row
    // is one run when its pieces add up to its width. The runs depend on the corners and the clip
    // alone, so a fan drawn again where it was (a disc that pulses) takes them as they were.
    const int rows = clip.bottom - clip.top;
    corners_.resize(count * 2);
    for (std::size_t k = 0; k < count; ++k) corners_[k * 2] = at(k).x, corners_[k * 2 + 1] = at(k).y;
    auto known = std::find_if(fans_.begin(), fans_.end(), [&](const Fan& f) {
        return f.clip[0] == clip.left && f.clip[1] == clip.top && f.clip[2] == clip.right &&
               f.clip[3] == clip.bottom && f.corners == corners_;
    });
    if (known == fans_.end()) {
        if (fans_.size() < 8) fans_.emplace_back();
        Fan& fan = fans_[nextFan_];
        nextFan_ = (nextFan_ + 1) % 8;
        fan.clip = {clip.left, clip.top, clip.right, clip.bottom};
        fan.corners = corners_;
        fan.runs.assign(std::size_t(rows) * 3, 0);
        for (int y = 0; y < rows; ++y) fan.runs[std::size_t(y) * 3] = clip.right;
        for (std::size_t k = 0; k < count; k += 3)
            forEachSpan<false>(clip, at(k), at(k + 1), at(k + 2), [&](int y, int x0, int x1, double, double) {
                int* run = &fan.runs[std::size_t(y - clip.top) * 3];
                run[0] = std::min(run[0], x0), run[1] = std::max(run[1], x1), run[2] += x1 - x0;
            });
        fan.whole = true;
        for (int y = 0; y < rows && fan.whole; ++y) {
            const int* run = &fan.runs[std::size_t(y) * 3];
            fan.whole = run[2] == 0 || run[1] - run[0] == run[2];
        }
        known = fans_.begin() + std::ptrdiff_t(&fan - fans_.data());
    }
    if (known->whole) {
        for (int y = 0; y < rows; ++y) {
            const int* run = &known->runs[std::size_t(y) * 3];
            if (run[2] > 0) span(clip.top + y, run[0], run[1]);
        }
        return true;
    }
    for (std::size_t k = 0; k < count; k += 3)
        forEachSpan<false>(clip, at(k), at(k + 1), at(k + 2),
                           [&](int y, int x0, int x1, double, double) { span(y, x0, x1); });
    return true;
}

void OffscreenRenderer::movePixels(const Rect& area, int dy) {
    flush();  // what SDL has queued belongs to the picture being moved
    const int l = std::max(0, int(area.x)), r = std::min(width_, int(area.right()));
    // Rows whose source lies outside the target have nothing to take.
    const int t = std::max({0, int(area.y), dy}), b = std::min({height_, int(area.bottom()), height_ + dy});
    if (l >= r || t >= b || dy == 0) return;
    auto* px = static_cast<std::uint8_t*>(surface_->pixels);
    const std::size_t bytes = std::size_t(r - l) * 4;
    // Rows are taken in the order that reads each before it is written over.
    for (int i = 0; i < b - t; ++i) {
        const int y = dy > 0 ? b - 1 - i : t + i;
        std::memcpy(px + std::size_t(y) * surface_->pitch + std::size_t(l) * 4,
                    px + std::size_t(y - dy) * surface_->pitch + std::size_t(l) * 4, bytes);
    }
}

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : OffscreenRenderer(makeSurface(width, height), width, height) {}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, int width, int height)
    : SdlRenderer(makeRenderer(surface)), surface_(surface), width_(width), height_(height) {}

OffscreenRenderer::~OffscreenRenderer() {
    releaseTextures();
    SDL_DestroyRenderer(sdlRenderer());
    SDL_FreeSurface(surface_);
}

std::uint32_t OffscreenRenderer::readPixelArgb(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    flush();
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

std::uint32_t OffscreenRenderer::readPixel(int x, int y) {
    return readPixelArgb(x, y) & 0xFFFFFF;
}

bool OffscreenRenderer::savePng(const std::string& path) {
    flush();
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

std::vector<std::uint8_t> OffscreenRenderer::readRgba(bool unpremultiply) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    readRgbaPart(out, Rect{0, 0, double(width_), double(height_)}, unpremultiply);
    return out;
}

void OffscreenRenderer::readRgbaPart(std::vector<std::uint8_t>& out, const Rect& part, bool unpremultiply) {
    flush();
    if (out.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        out = readRgba(unpremultiply);
        return;
    }
    const int l = std::max(0, int(part.x)), t = std::max(0, int(part.y));
    const int r = std::min(width_, int(part.right())), b = std::min(height_, int(part.bottom()));
    for (int y = t; y < b; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                   static_cast<std::size_t>(y) * surface_->pitch);
        std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width_ + l) * 4];
        for (int x = l; x < r; ++x, o += 4) {
            const std::uint32_t p = row[x];
            std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (unpremultiply && a > 0 && a < 255) {
                r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
            }
            o[0] = std::uint8_t(r);
            o[1] = std::uint8_t(g);
            o[2] = std::uint8_t(b);
            o[3] = std::uint8_t(a);
        }
    }
}

void OffscreenRenderer::fillOpaque(const Rect& area, std::uint32_t color) {
    // Whole pixels (the damaged rectangles are) are filled here; anything else as SDL fills it.
    const bool whole = area.x == std::floor(area.x) && area.y == std::floor(area.y) &&
                       area.width == std::floor(area.width) && area.height == std::floor(area.height);
    if (!whole) return SdlRenderer::fillOpaque(area, color);
    flush();
    Clip clip{0, 0, width_, height_};
    int l, t, r, b;
    if (currentClip(l, t, r, b))
        clip = {std::max(l, 0), std::max(t, 0), std::min(r, width_), std::min(b, height_)};
    const int x0 = std::max(clip.left, int(area.x)), x1 = std::min(clip.right, int(area.x + area.width));
    const int y0 = std::max(clip.top, int(area.y)), y1 = std::min(clip.bottom, int(area.y + area.height));
    for (int y = y0; y < y1 && x0 < x1; ++y)
        std::fill(rowOf(surface_, y) + x0, rowOf(surface_, y) + x1, 0xFF000000u | color);
}

// The whole pixels of an area, inside the target, row after row.
static void wholePixels(const Rect& area, int width, int height, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::clamp(int(std::floor(area.x)), 0, width), y0 = std::clamp(int(std::floor(area.y)), 0, height);
    x1 = std::clamp(int(std::ceil(area.right())), x0, width),
    y1 = std::clamp(int(std::ceil(area.bottom())), y0, height);
}

void OffscreenRenderer::copyPixels(const Rect& area, std::vector<std::uint32_t>& out) {
    flush();
    int x0, y0, x1, y1;
    wholePixels(area, width_, height_, x0, y0, x1, y1);
    out.resize(std::size_t(x1 - x0) * std::size_t(y1 - y0));
    auto* o = out.data();
    for (int y = y0; y < y1; ++y, o += x1 - x0)
        std::copy(rowOf(surface_, y) + x0, rowOf(surface_, y) + x1, o);
}

void OffscreenRenderer::putPixels(const Rect& area, const std::vector<std::uint32_t>& pixels) {
    flush();
    int x0, y0, x1, y1;
    wholePixels(area, width_, height_, x0, y0, x1, y1);
    if (pixels.size() != std::size_t(x1 - x0) * std::size_t(y1 - y0)) return;
    const auto* p = pixels.data();
    for (int y = y0; y < y1; ++y, p += x1 - x0) std::copy(p, p + (x1 - x0), rowOf(surface_, y) + x0);
}

bool OffscreenRenderer::adoptAsPicture(const std::shared_ptr<TextureData>& data, std::function<void()>) {
    if (data->width() != width_ || data->height() != height_) return false;
    flush();
    data->showDrawnPixels(static_cast<const std::uint32_t*>(surface_->pixels), surface_->pitch / 4);
    return true;
}

bool OffscreenRenderer::blurSilhouette(int radius, int passes) {
    flush();
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* from = rowOf(surface_, y);
        std::uint8_t* to = &alpha[static_cast<std::size_t>(y) * width_];
        for (int x = 0; x < width_; ++x) to[x] = std::uint8_t(from[x] >> 24);
    }
    BlurredSilhouette& last = lastBlur_;
    if (last.radius == radius && last.passes == passes && last.coverage.size() == alpha.size()) {
        // A silhouette drawn again where it was blurred before (an effect playing inside it)
        // is blurred again only around what changed: a value of the result depends on the
        // coverage no further than `passes * radius` pixels away each way.
        int left = width_, top = height_, right = 0, bottom = 0;
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* now = &alpha[static_cast<std::size_t>(y) * width_];
            const std::uint8_t* was = &last.coverage[static_cast<std::size_t>(y) * width_];
            if (std::memcmp(now, was, static_cast<std::size_t>(width_)) == 0) continue;
            int x0 = 0, x1 = width_;
            while (now[x0] == was[x0]) ++x0;
            while (now[x1 - 1] == was[x1 - 1]) --x1;
            left = std::min(left, x0), right = std::max(right, x1);
            top = std::min(top, y), bottom = y + 1;
        }
        if (left < right) blurAround(alpha, radius, passes, left, top, right, bottom);
        last.coverage.swap(alpha);
        alpha = last.blurred;
    } else {
        last.radius = radius;
        last.passes = passes;
        last.coverage = alpha;
        for (int pass = 0; pass < passes; ++pass) {
            boxBlur(alpha.data(), width_, height_, radius, true);
            boxBlur(alpha.data(), width_, height_, radius, false);
        }
        last.blurred = alpha;
    }
    // White, its colour multiplied by its alpha as everything blended into this target is.
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* from = &alpha[static_cast<std::size_t>(y) * width_];
        std::uint32_t* to = rowOf(surface_, y);
        for (int x = 0; x < width_; ++x) to[x] = from[x] * 0x01010101u;
    }
    return true;
}

void OffscreenRenderer::blurAround(const std::vector<std::uint8_t>& coverage, int radius, int passes,
                                   int left, int top, int right, int bottom) {
    BlurredSilhouette& last = lastBlur_;
    const int reach = passes * radius;
    // What changes in the result: the changed pixels and `reach` around them. Blurring a part
    // `reach` larger again gives every value of that exactly (the part's own edges, where they
    // are not the picture's, reach no further in).
    const int l = std::max(0, left - reach), t = std::max(0, top - reach);
    const int r = std::min(width_, right + reach), b = std::min(height_, bottom + reach);
    const int pl = std::max(0, l - reach), pt = std::max(0, t - reach);
    const int pr = std::min(width_, r + reach), pb = std::min(height_, b + reach);
    const int pw = pr - pl, ph = pb - pt;
    std::vector<std::uint8_t> part(static_cast<std::size_t>(pw) * ph);
    for (int y = 0; y < ph; ++y)
        std::memcpy(&part[static_cast<std::size_t>(y) * pw],
                    &coverage[static_cast<std::size_t>(pt + y) * width_ + pl], static_cast<std::size_t>(pw));
    for (int pass = 0; pass < passes; ++pass) {
        boxBlur(part.data(), pw, ph, radius, true);
        boxBlur(part.data(), pw, ph, radius, false);
    }
    for (int y = t; y < b; ++y)
        std::memcpy(&last.blurred[static_cast<std::size_t>(y) * width_ + l],
                    &part[static_cast<std::size_t>(y - pt) * pw + (l - pl)], static_cast<std::size_t>(r - l));
}

// Render textures are drawn in software here: they need no window.
std::unique_ptr<Renderer> makeRenderTextureTarget(int width, int height) {
    return std::make_unique<OffscreenRenderer>(width, height);
}

}  // namespace engine
