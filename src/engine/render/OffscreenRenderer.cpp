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

void blendSpan(std::uint32_t* row, int x0, int x1, const int rgba[4]) {
    const std::uint32_t a = static_cast<std::uint32_t>(rgba[3]);
    if (a == 0) return;
    const std::uint32_t r = rgba[0], g = rgba[1], b = rgba[2];
    if (a == 255) {
        std::fill(row + x0, row + x1, 0xFF000000u | (r << 16) | (g << 8) | b);
        return;
    }
    // Two channels at a time (red with blue, alpha with green); x / 255 as (x + 1 + (x >> 8)) >> 8.
    const std::uint32_t ia = 255 - a;
    const std::uint32_t srb = ((r << 16) | b) * a + 0x00010001u * 128, sag = ((255u << 16) | g) * a;
    for (int x = x0; x < x1; ++x) {
        const std::uint32_t d = row[x];
        std::uint32_t rb = srb + (d & 0x00FF00FFu) * ia;
        std::uint32_t ag = sag + ((d >> 8) & 0x00FF00FFu) * ia + 0x00010001u * 128;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        row[x] = rb | (ag << 8);
    }
}

// Fills the pixels whose centres lie inside the triangle. Shared edges are computed the same way
// from both sides, so neighbouring triangles neither overlap nor leave gaps.
void fillTriangle(SDL_Surface* s, const Clip& clip, const Vertex& va, const Vertex& vb, const Vertex& vc) {
    Planes pl;
    if (!planes(va, vb, vc, pl)) return;
    const Vertex* p[3] = {&va, &vb, &vc};
    std::sort(p, p + 3,
              [](const Vertex* u, const Vertex* v) { return u->y < v->y || (u->y == v->y && u->x < v->x); });
    auto edgeX = [](const Vertex* from, const Vertex* to, double y) {
        return from->x + (y - from->y) * (double(to->x) - from->x) / (double(to->y) - from->y);
    };
    const int yStart = std::max(clip.top, int(std::ceil(p[0]->y - 0.5)));
    const int yEnd = std::min(clip.bottom, int(std::ceil(p[2]->y - 0.5)));
    int rgba[4];
    for (int y = yStart; y < yEnd; ++y) {
        const double yc = y + 0.5;
        if (p[2]->y == p[0]->y) break;
        const double xa = edgeX(p[0], p[2], yc);
        const double xb = yc < p[1]->y ? edgeX(p[0], p[1], yc) : edgeX(p[1], p[2], yc);
        const double xl = std::min(xa, xb), xr = std::max(xa, xb);
        const int x0 = std::max(clip.left, int(std::ceil(xl - 0.5)));
        const int x1 = std::min(clip.right, int(std::ceil(xr - 0.5)));
        if (x0 >= x1) continue;
        const double xm = (xl + xr) / 2;
        for (int k = 0; k < 4; ++k)
            rgba[k] = std::clamp(int(pl.base[k] + pl.dx[k] * xm + pl.dy[k] * yc + 0.5), 0, 255);
        blendSpan(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                   std::size_t(y) * s->pitch),
                  x0, x1, rgba);
    }
}

}  // namespace

bool OffscreenRenderer::drawDirect(const Vertex* v, std::size_t vertexCount, const int* indices,
                                   std::size_t indexCount, const Texture* texture) {
    if (texture) return indices && drawTexturedQuads(v, indices, indexCount, *texture);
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
    const std::uint8_t* texels = img.pixels().data();
    for (std::size_t k = 0; k < count; k += 6) {
        TexturedRect r;
        asRect(v, idx + k, r);
        const int x0 = std::max(clip.left, int(std::ceil(r.left - 0.5f))),
                  x1 = std::min(clip.right, int(std::ceil(r.right - 0.5f)));
        const int y0 = std::max(clip.top, int(std::ceil(r.top - 0.5f))),
                  y1 = std::min(clip.bottom, int(std::ceil(r.bottom - 0.5f)));
        if (x0 >= x1 || y0 >= y1 || r.a == 0) continue;
        // Nearest texels, kept inside the quad's own part of the image (atlas neighbours never bleed in).
        const int uMin = std::clamp(int(std::floor(std::min(r.uLeft, r.uRight) * tw + 1e-3f)), 0, tw - 1);
        const int uMax =
            std::clamp(int(std::ceil(std::max(r.uLeft, r.uRight) * tw - 1e-3f)) - 1, uMin, tw - 1);
        const int vMin = std::clamp(int(std::floor(std::min(r.vTop, r.vBottom) * th + 1e-3f)), 0, th - 1);
        const int vMax =
            std::clamp(int(std::ceil(std::max(r.vTop, r.vBottom) * th - 1e-3f)) - 1, vMin, th - 1);
        const double spanX = r.right - r.left, spanY = r.bottom - r.top;
        // Each target pixel takes the texels it covers: one when the picture is drawn near its own
        // size, their alpha-weighted average when it is made much smaller (text, mostly).
        const double perPixelX = std::abs(r.uRight - r.uLeft) * tw / spanX;
        const double perPixelY = std::abs(r.vBottom - r.vTop) * th / spanY;
        bool averageX = perPixelX >= 1.5, averageY = perPixelY >= 1.5;
        // Much smaller than stored (pictures below 1080p, small text): the part is averaged down
        // once by whole factors and kept, and each pixel then takes one of its texels.
        const std::uint8_t* source = texels;
        int sourceWidth = tw, partLeft = 0, partTop = 0;
        double factorX = 1, factorY = 1;
        int columnsLo = uMin, columnsHi = uMax, rowsLo = vMin, rowsHi = vMax;
        if (averageX || averageY) {
            // Footprints in 64ths of a texel: a picture drawn at one size keeps one copy.
            const int fx = averageX ? int(std::lround(perPixelX * 64)) : 64;
            const int fy = averageY ? int(std::lround(perPixelY * 64)) : 64;
            const Reduced& part =
                reduced(texture.data(), uMin, vMin, uMax - uMin + 1, vMax - vMin + 1, fx, fy);
            source = part.pixels.data();
            sourceWidth = part.width;
            partLeft = uMin, partTop = vMin;
            factorX = fx / 64.0, factorY = fy / 64.0;
            columnsLo = rowsLo = 0;
            columnsHi = part.width - 1, rowsHi = part.height - 1;
            averageX = averageY = false;
        }
        auto range = [](double centre, double footprint, bool average, int lo, int hi, int& first,
                        int& count) {
            if (!average) {
                first = std::clamp(int(std::floor(centre)), lo, hi);
                count = 1;
                return;
            }
            first = std::clamp(int(std::floor(centre - footprint / 2 + 0.5)), lo, hi);
            const int last = std::clamp(int(std::floor(centre + footprint / 2 - 0.5)), first, hi);
            count = last - first + 1;
        };
        columns_.resize(std::size_t(x1 - x0) * 2);
        for (int x = x0; x < x1; ++x) {
            const double u = r.uLeft + (x + 0.5 - r.left) / spanX * (r.uRight - r.uLeft);
            int first, count;
            range((u * tw - partLeft) / factorX, perPixelX, averageX, columnsLo, columnsHi, first, count);
            columns_[std::size_t(x - x0) * 2] = first * 4;
            columns_[std::size_t(x - x0) * 2 + 1] = count;
        }
        const bool plain = r.r == 255 && r.g == 255 && r.b == 255 && r.a == 255;
        const std::size_t stride = std::size_t(sourceWidth) * 4;
        auto put = [&](std::uint32_t* row, int x, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb,
                       std::uint32_t a, bool tinted) {
            if (tinted) {
                sr = (sr * r.r + 127) / 255, sg = (sg * r.g + 127) / 255, sb = (sb * r.b + 127) / 255;
                a = (a * r.a + 127) / 255;
            }
            if (a == 0) return;
            if (a == 255) {
                row[x] = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
                return;
            }
            const std::uint32_t ia = 255 - a, d = row[x];
            std::uint32_t rb = ((sr << 16) | sb) * a + 0x00800080u + (d & 0x00FF00FFu) * ia;
            std::uint32_t ag = ((255u << 16) | sg) * a + 0x00800080u + ((d >> 8) & 0x00FF00FFu) * ia;
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            row[x] = rb | (ag << 8);
        };
        for (int y = y0; y < y1; ++y) {
            const double vv = r.vTop + (y + 0.5 - r.top) / spanY * (r.vBottom - r.vTop);
            int firstRow, rowCount;
            range((vv * th - partTop) / factorY, perPixelY, averageY, rowsLo, rowsHi, firstRow, rowCount);
            const std::uint8_t* src = source + std::size_t(firstRow) * stride;
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                         std::size_t(y) * surface_->pitch);
            const int* col = columns_.data();
            if (!averageX && !averageY) {
                // One texel a pixel: the common case of pictures near their own size. The texel is
                // read as one word (R, G, B, A in memory) and turned into the target's ARGB.
                if (plain) {
                    for (int x = x0; x < x1; ++x, col += 2) {
                        std::uint32_t t;
                        std::memcpy(&t, src + col[0], 4);
                        const std::uint32_t a = t >> 24;
                        if (a == 255)
                            row[x] = (t & 0xFF00FF00u) | ((t & 0xFFu) << 16) | ((t >> 16) & 0xFFu);
                        else if (a != 0)
                            put(row, x, t & 0xFFu, (t >> 8) & 0xFFu, (t >> 16) & 0xFFu, a, false);
                    }
                } else {
                    for (int x = x0; x < x1; ++x, col += 2) {
                        const std::uint8_t* p = src + col[0];
                        put(row, x, p[0], p[1], p[2], p[3], true);
                    }
                }
                continue;
            }
            for (int x = x0; x < x1; ++x, col += 2) {
                const int offset = col[0], cols = col[1];
                std::uint32_t wr = 0, wg = 0, wb = 0, wa = 0;
                for (int ry = 0; ry < rowCount; ++ry) {
                    const std::uint8_t* p = src + ry * stride + offset;
                    for (int cx = 0; cx < cols; ++cx, p += 4) {
                        wr += p[0] * std::uint32_t(p[3]);
                        wg += p[1] * std::uint32_t(p[3]);
                        wb += p[2] * std::uint32_t(p[3]);
                        wa += p[3];
                    }
                }
                if (wa == 0) continue;
                const std::uint32_t n = std::uint32_t(cols * rowCount);
                put(row, x, wr / wa, wg / wa, wb / wa, (wa + n / 2) / n, !plain);
            }
        }
    }
    return true;
}

const OffscreenRenderer::Reduced& OffscreenRenderer::reduced(const std::shared_ptr<TextureData>& image, int x,
                                                             int y, int w, int h, int fx, int fy) {
    const ReducedKey key{std::intptr_t(image.get()), x, y, w, h, fx, fy};
    Reduced& part = reduced_[key];
    if (!part.owner.expired() && part.owner.lock() == image && part.version == image->version()) return part;
    part.owner = image;
    part.version = image->version();
    // One texel for each pixel it is drawn on: texel i takes the source texels a pixel centred on
    // it covers, as drawing does for every pixel when nothing is kept.
    const double footX = fx / 64.0, footY = fy / 64.0;
    part.width = std::max(1, int(std::ceil(w / footX)));
    part.height = std::max(1, int(std::ceil(h / footY)));
    part.pixels.assign(std::size_t(part.width) * part.height * 4, 0);
    const std::uint8_t* px = image->pixels().data();
    const std::size_t stride = std::size_t(image->width()) * 4;
    std::uint8_t* out = part.pixels.data();
    auto span = [](int origin, int size, double foot, int index, int& first, int& end) {
        const double centre = origin + (index + 0.5) * foot;
        first = std::clamp(int(std::floor(centre - foot / 2 + 0.5)), origin, origin + size - 1);
        end = std::clamp(int(std::floor(centre + foot / 2 - 0.5)), first, origin + size - 1) + 1;
    };
    for (int j = 0; j < part.height; ++j) {
        int top, bottom;
        span(y, h, footY, j, top, bottom);
        for (int i = 0; i < part.width; ++i, out += 4) {
            int left, right;
            span(x, w, footX, i, left, right);
            // Colour weighted by alpha, so transparent texels lend it none; alpha averaged.
            std::uint32_t wr = 0, wg = 0, wb = 0, wa = 0;
            for (int ty = top; ty < bottom; ++ty) {
                const std::uint8_t* p = px + std::size_t(ty) * stride + std::size_t(left) * 4;
                for (int tx = left; tx < right; ++tx, p += 4) {
                    wr += p[0] * std::uint32_t(p[3]);
                    wg += p[1] * std::uint32_t(p[3]);
                    wb += p[2] * std::uint32_t(p[3]);
                    wa += p[3];
                }
            }
            if (wa == 0) continue;
            const std::uint32_t n = std::uint32_t((right - left) * (bottom - top));
            out[0] = std::uint8_t(wr / wa);
            out[1] = std::uint8_t(wg / wa);
            out[2] = std::uint8_t(wb / wa);
            out[3] = std::uint8_t((wa + n / 2) / n);
        }
    }
    return part;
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

void OffscreenRenderer::endOfFrame() {
    SdlRenderer::endOfFrame();
    if (++framesSinceSweep_ < 120) return;
    framesSinceSweep_ = 0;
    std::erase_if(reduced_, [](const auto& entry) { return entry.second.owner.expired(); });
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

// Render textures are drawn in software here: they need no window.
std::unique_ptr<Renderer> makeRenderTextureTarget(int width, int height) {
    return std::make_unique<OffscreenRenderer>(width, height);
}

}  // namespace engine
