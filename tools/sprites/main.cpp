// Build-time sprite generator: draws the shapes listed in sprites.json into PNG files.
// Usage: mirafen_sprites sprites.json OUT_DIR   (a sprite "Sprites/UI/Circle" becomes
// OUT_DIR/Sprites/UI/Circle.png)
//
// Every shape is a signed distance in pixels (negative inside), which gives anti-aliased edges and strokes
// from one formula. Coordinates are fractions of the sprite: x of its width, y of its height (y down);
// radii and thicknesses are fractions of its smaller side.

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Channels run from 0 to 1 and the colour is not multiplied by alpha, which the blending in
// Canvas::Draw relies on. The default is fully transparent, so a new canvas starts empty.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Vec {
    double x, y;
};

// Throws on anything but a string of 7 or 9 characters starting with #. Without the last pair of
// digits alpha is 1.
Rgba ParseColor(const json& j) {
    if (!j.is_string()) throw std::runtime_error("a colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) throw std::runtime_error("bad colour \"" + s + "\"");
    if (s[0] != '#') throw std::runtime_error("bad colour \"" + s + "\"");
    // Takes the index of the first of two hex digits, so "80" gives 128 / 255, about 0.502. stoi
    // stops quietly at a bad character, as in "1G", and the check on used catches that.
    auto hex = [&](size_t i) {
        size_t used = 0;
        int v = std::stoi(s.substr(i, 2), &used, 16);
        if (used != 2) throw std::runtime_error("bad colour \"" + s + "\"");
        return v / 255.f;
    };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
}

// A paint: one colour, or [top, bottom] for a vertical gradient over the sprite.
struct Paint {
    Rgba top, bottom;
    // v is a fraction of the sprite's height, not of the shape's, so a small shape shows only its
    // slice of the gradient.
    Rgba At(double v) const {
        auto t = static_cast<float>(std::clamp(v, 0.0, 1.0));
        return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    }
};

Paint ParsePaint(const json& j) {
    // An array of any other length goes on to ParseColor, which rejects it because it is not a
    // string.
    if (j.is_array() && j.size() == 2) return {ParseColor(j[0]), ParseColor(j[1])};
    Rgba c = ParseColor(j);
    return {c, c};
}

using Sdf = std::function<double(Vec)>;

// Projects p onto the line and clamps t to the segment, so beyond an end the distance is to that
// end point, which gives lines round caps. From (0,0) to (10,0), the point (13,4) has t = 1.3,
// clamped to 1, and the distance is 5. A segment of no length counts as the point a.
double SegmentDistance(Vec p, Vec a, Vec b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// The size is the distance to the nearest edge and the sign comes from the even-odd rule: a ray
// from p that crosses an odd number of edges started inside. Needs at least one point, as
// pts.size() - 1 would wrap on an empty list; ShapeSdfs insists on three.
Sdf PolygonSdf(std::vector<Vec> pts) {
    return [pts = std::move(pts)](Vec p) {
        double d = 1e30;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
            // Comparing both ends with the same > counts a vertex shared by two edges once, and
            // skips horizontal edges, so the division below never has a zero divisor.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Sdf BoxSdf(double x, double y, double w, double h, double r) {
    double cx = x + w / 2, cy = y + h / 2, hx = w / 2, hy = h / 2;
    // A radius larger than half a side is cut down: 20 by 10 pixels with radius 8 gets 5, which
    // makes a pill.
    r = std::min({r, hx, hy});
    return [=](Vec p) {
        // Measures from a box shrunk by r on each side; subtracting r at the end grows it back
        // with rounded corners.
        double qx = std::abs(p.x - cx) - (hx - r), qy = std::abs(p.y - cy) - (hy - r);
        double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
        // The root is the distance when p is outside the shrunk box, the min term the negative
        // depth when it is inside; one of them is always zero.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
    };
}

// Pixels are stored row by row from the top left, so (x, y) is at y * w + x.
struct Canvas {
    int w, h;
    std::vector<Rgba> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_)) {}
    double Side() const { return std::min(w, h); }
    Vec P(const json& x, const json& y) const { return {x.get<double>() * w, y.get<double>() * h}; }

    // Fills where sdf < 0 (or erases), anti-aliased over one pixel.
    void Draw(const Sdf& sdf, const Paint& paint, bool erase) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples at the pixel's centre, so an edge on a whole coordinate lies half a
                // pixel from the centres on both sides and stays sharp.
                double d = sdf({x + 0.5, y + 0.5});
                // Turns distance into coverage: d = -0.5 or less is full, 0 is half, 0.5 or more
                // is none, and -0.2 gives 0.7.
                double cover = std::clamp(0.5 - d, 0.0, 1.0);
                if (cover <= 0) continue;
                Rgba& dst = px[static_cast<size_t>(y * w + x)];
                if (erase) {
                    // Erasing lowers only alpha; the paint is not used and the colour stays in the
                    // pixel.
                    dst.a *= static_cast<float>(1 - cover);
                    continue;
                }
                Rgba s = paint.At((y + 0.5) / h);
                float sa = s.a * static_cast<float>(cover);
                // Source-over blending with plain alpha. White at sa = 0.5 over opaque black gives
                // oa = 1 and channels of 0.5.
                float oa = sa + dst.a * (1 - sa);
                // A transparent paint on an empty pixel leaves nothing to divide by in mix.
                if (oa <= 0) continue;
                auto mix = [&](float sc, float dc) { return (sc * sa + dc * dst.a * (1 - sa)) / oa; };
                dst = {mix(s.r, dst.r), mix(s.g, dst.g), mix(s.b, dst.b), oa};
            }
    }
};

// Checks only the minimum length, so optional extras such as the star's rotation pass. The result
// refers into shape and lives no longer than it.
const json& Arr(const json& shape, const char* key, size_t n) {
    const json& v = shape.at(key);
    if (!v.is_array() || v.size() < n)
        throw std::runtime_error(std::string("\"") + key + "\" needs " + std::to_string(n) + " numbers");
    return v;
}

// Turns one shape of the data file into its distance function; stripes and crosses become several.
std::vector<Sdf> ShapeSdfs(const json& s, const Canvas& c) {
    const double side = c.Side();
    std::vector<Sdf> out;
    // The first key found in this order decides the shape. The lambdas below capture by value
    // because they outlive this call.
    if (s.contains("fill")) {
        // A huge negative distance covers every pixel fully. It also keeps a stroke on a fill from
        // showing, since no pixel comes near an edge.
        out.push_back([](Vec) { return -1e9; });
    } else if (s.contains("rect")) {
        const json& a = Arr(s, "rect", 4);
        out.push_back(BoxSdf(a[0].get<double>() * c.w, a[1].get<double>() * c.h, a[2].get<double>() * c.w,
                             a[3].get<double>() * c.h, 0));
    } else if (s.contains("roundrect")) {
        const json& a = Arr(s, "roundrect", 5);
        out.push_back(BoxSdf(a[0].get<double>() * c.w, a[1].get<double>() * c.h, a[2].get<double>() * c.w,
                             a[3].get<double>() * c.h, a[4].get<double>() * side));
    } else if (s.contains("circle")) {
        const json& a = Arr(s, "circle", 3);
        Vec o = c.P(a[0], a[1]);
        double r = a[2].get<double>() * side;
        out.push_back([=](Vec p) { return std::hypot(p.x - o.x, p.y - o.y) - r; });
    } else if (s.contains("ring")) {
        const json& a = Arr(s, "ring", 4);
        Vec o = c.P(a[0], a[1]);
        // The radius runs to the middle of the band and t is half its thickness: radius 20 and
        // thickness 6 cover 17 to 23 pixels.
        double r = a[2].get<double>() * side, t = a[3].get<double>() * side / 2;
        out.push_back([=](Vec p) { return std::abs(std::hypot(p.x - o.x, p.y - o.y) - r) - t; });
    } else if (s.contains("ellipse")) {
        const json& a = Arr(s, "ellipse", 4);
        Vec o = c.P(a[0], a[1]);
        double rx = a[2].get<double>() * c.w, ry = a[3].get<double>() * c.h;
        out.push_back([=](Vec p) {
            // k is 1 on the outline, so the edge is exact, but away from it the result only
            // approximates the distance unless both radii are equal.
            double k = std::hypot((p.x - o.x) / rx, (p.y - o.y) / ry);
            return (k - 1) * std::min(rx, ry);
        });
    } else if (s.contains("line")) {
        const json& a = Arr(s, "line", 5);
        Vec p0 = c.P(a[0], a[1]), p1 = c.P(a[2], a[3]);
        double t = a[4].get<double>() * side / 2;
        out.push_back([=](Vec p) { return SegmentDistance(p, p0, p1) - t; });
    } else if (s.contains("polygon")) {
        std::vector<Vec> pts;
        for (const json& v : s["polygon"])
            pts.push_back(c.P(v.at(0), v.at(1)));
        if (pts.size() < 3) throw std::runtime_error("a polygon needs 3 points");
        out.push_back(PolygonSdf(std::move(pts)));
    } else if (s.contains("star")) {
        const json& a = Arr(s, "star", 5);
        Vec o = c.P(a[0], a[1]);
        double ro = a[2].get<double>() * side, ri = a[3].get<double>() * side;
        int n = a[4].get<int>();
        // The optional sixth number is a rotation in degrees, clockwise on screen because y points
        // down.
        double rot = (a.size() > 5 ? a[5].get<double>() : 0) * 3.14159265358979 / 180;
        if (n < 3) throw std::runtime_error("a star needs 3 points or more");
        std::vector<Vec> pts;
        for (int i = 0; i < 2 * n; ++i) {
            // Subtracting a quarter turn puts the first tip at the top. Tips and notches
            // alternate, so five points give ten corners 36 degrees apart.
            double ang = rot - 3.14159265358979 / 2 + i * 3.14159265358979 / n;
            double r = i % 2 ? ri : ro;
            pts.push_back({o.x + r * std::cos(ang), o.y + r * std::sin(ang)});
        }
        out.push_back(PolygonSdf(std::move(pts)));
    } else if (s.contains("cross")) {
        // A cross of two bars through (x, y), as on Nordic flags.
        const json& a = Arr(s, "cross", 3);
        double x = a[0].get<double>() * c.w, y = a[1].get<double>() * c.h, t = a[2].get<double>() * side;
        // The bars run one pixel past the canvas at both ends, so those ends are not part of the
        // picture.
        out.push_back(BoxSdf(x - t / 2, -1, t, c.h + 2, 0));
        out.push_back(BoxSdf(-1, y - t / 2, c.w + 2, t, 0));
    } else {
        throw std::runtime_error("unknown shape " + s.dump());
    }
    return out;
}

// Draws over what the canvas already holds, so the order of shapes in the data file is the order
// of layers.
void DrawShape(const json& s, Canvas& c) {
    // Applies to the fill only; stripes and strokes always paint.
    bool erase = s.value("erase", false);
    // Stripes carry their own colours.
    for (const char* dir : {"hstripes", "vstripes"}) {
        if (!s.contains(dir)) continue;
        const json& colors = s[dir];
        std::vector<double> weights(colors.size(), 1.0);
        if (s.contains("weights")) weights = s["weights"].get<std::vector<double>>();
        if (weights.size() != colors.size()) throw std::runtime_error("stripes need one weight per colour");
        double total = 0;
        for (double wgt : weights)
            total += wgt;
        double at = 0;
        bool horizontal = std::string(dir) == "hstripes";
        for (size_t i = 0; i < colors.size(); ++i) {
            // Both neighbours compute their common edge from the same sum, so it rounds alike.
            // Three equal stripes over 64 rows meet at 21 and 43 and are 21, 22 and 21 rows high.
            double a = at / total, b = (at + weights[i]) / total;
            at += weights[i];
            // Stripes meet on whole pixels so no seam of mixed colour shows between them.
            Sdf box =
                horizontal
                    ? BoxSdf(-1, std::round(a * c.h), c.w + 2, std::round(b * c.h) - std::round(a * c.h), 0)
                    : BoxSdf(std::round(a * c.w), -1, std::round(b * c.w) - std::round(a * c.w), c.h + 2, 0);
            c.Draw(box, ParsePaint(colors[i]), false);
        }
        // The other keys, such as color, clip and stroke, are not read for stripes, and hstripes
        // wins if both directions are given.
        return;
    }
    Paint paint = s.contains("color") ? ParsePaint(s["color"]) : Paint{{1, 1, 1, 1}, {1, 1, 1, 1}};
    std::vector<Sdf> sdfs = ShapeSdfs(s, c);
    if (s.contains("clip")) {
        // Only the part inside the clip shape is drawn.
        std::vector<Sdf> clips = ShapeSdfs(s["clip"], c);
        for (Sdf& sdf : sdfs)
            sdf = [inner = sdf, clips](Vec p) {
                // The larger of two signed distances is their intersection: 3 pixels inside the
                // shape but 2 outside the clip gives 2, outside. With a clip made of several
                // functions, a pixel must be inside all of them.
                double d = inner(p);
                for (const Sdf& k : clips)
                    d = std::max(d, k(p));
                return d;
            };
    }
    for (const Sdf& sdf : sdfs) {
        if (s.contains("stroke")) {
            const json& st = s["stroke"];
            // The stroke is [thickness, paint] and straddles the outline, half inside and half
            // outside. After a clip it follows the clipped outline.
            double half = st.at(0).get<double>() * c.Side() / 2;
            Paint strokePaint = ParsePaint(st.at(1));
            // The fill goes first so the inner half of the stroke lies on top of it.
            if (!s.value("strokeOnly", false)) c.Draw(sdf, paint, erase);
            c.Draw([&](Vec p) { return std::abs(sdf(p)) - half; }, strokePaint, false);
        } else {
            c.Draw(sdf, paint, erase);
        }
    }
}

bool WritePng(const fs::path& file, const Canvas& c) {
    std::vector<unsigned char> bytes(static_cast<size_t>(c.w * c.h * 4));
    for (size_t i = 0; i < c.px.size(); ++i) {
        const Rgba& p = c.px[i];
        auto q = [](float v) {
            // Rounds instead of truncating, so a colour read as 128 / 255 is written as 128 again
            // even if the float falls slightly short.
            return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        };
        bytes[i * 4 + 0] = q(p.r);
        bytes[i * 4 + 1] = q(p.g);
        bytes[i * 4 + 2] = q(p.b);
        bytes[i * 4 + 3] = q(p.a);
    }
    return stbi_write_png(file.c_str(), c.w, c.h, 4, bytes.data(), c.w * 4) != 0;
}

// The path is joined to OUT_DIR, and joining an absolute path would replace OUT_DIR altogether.
// The cast is needed because isalnum is undefined for negative char values.
bool ValidPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return false;
    for (char ch : path)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '/' || ch == '-'))
            return false;
    return true;
}

}  // namespace

// Returns 2 for wrong usage, 1 if the data file cannot be read or a sprite fails, and 0 otherwise.
// A failing sprite does not stop the others, so one run reports them all.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirafen_sprites sprites.json OUT_DIR\n");
        return 2;
    }
    json doc;
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error("cannot open");
        doc = json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mirafen_sprites: error: %s: %s\n", argv[1], e.what());
        return 1;
    }
    const fs::path out = argv[2];
    const json templates = doc.value("templates", json::object());
    const json sprites = doc.value("sprites", json::object());
    int errors = 0;
    std::set<fs::path> written;
    for (auto& [path, def] : sprites.items()) {
        try {
            if (!ValidPath(path)) throw std::runtime_error("bad sprite path");
            // A sprite may start from a template's shapes (a flag frame, an icon disc) and add its own.
            std::vector<json> shapes;
            // The sprite's own size wins over the template's.
            json size = def.value("size", json());
            if (def.contains("template")) {
                const json& t = templates.at(def["template"].get<std::string>());
                if (size.is_null()) size = t.value("size", json());
                for (const json& s : t.value("shapes", json::array()))
                    shapes.push_back(s);
            }
            for (const json& s : def.value("shapes", json::array()))
                shapes.push_back(s);
            // The template's "over" shapes come last, so they cover the sprite's own, which in
            // turn cover the template's "shapes".
            if (def.contains("template")) {
                const json& t = templates.at(def["template"].get<std::string>());
                for (const json& s : t.value("over", json::array()))
                    shapes.push_back(s);
            }
            if (!size.is_array() || size.size() != 2)
                throw std::runtime_error("\"size\" must be [width, height]");
            int w = size[0].get<int>(), h = size[1].get<int>();
            // The limit also keeps the int products w * h * 4 small, at most 4194304.
            if (w < 1 || h < 1 || w > 1024 || h > 1024) throw std::runtime_error("size out of 1..1024");
            Canvas canvas(w, h);
            for (const json& s : shapes)
                DrawShape(s, canvas);
            fs::path file = out / (path + ".png");
            fs::create_directories(file.parent_path());
            if (!WritePng(file, canvas)) throw std::runtime_error("cannot write " + file.string());
            // Recorded only once the file is written, so the earlier picture of a sprite that now
            // fails counts as stale below.
            written.insert(file);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mirafen_sprites: error: sprite \"%s\": %s\n", path.c_str(), e.what());
            ++errors;
        }
    }
    // Sprites dropped from the data file must not linger in the build.
    std::error_code ec;
    // Collected first and deleted afterwards, so the directory does not change while it is being
    // walked. Both sides of the comparison start from out, so equal files have equal paths.
    std::vector<fs::path> stale;
    if (fs::is_directory(out / "Sprites"))
        for (const auto& e : fs::recursive_directory_iterator(out / "Sprites", ec))
            if (e.path().extension() == ".png" && !written.count(e.path())) stale.push_back(e.path());
    for (const auto& f : stale)
        fs::remove(f, ec);
    if (errors) return 1;
    std::printf("mirafen_sprites: %zu sprites\n", written.size());
    return 0;
}
