/*
 * Gives the content tests their world, the small resources their templates name, and the table
 * comparison. SetUp writes the files into the temporary folder and then makes that folder and the
 * fixture templates the resource roots, so Spawn can load a template along with what it refers to.
 * ExpectAll compares JSON values, which the J overloads build from vectors and colours, and
 * TearDown clears the roots before the base fixture goes down.
 */
#include "tests/engine/content_types/TypesFixture.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"

namespace typestest {
namespace {

// Two numbers match when they differ by less than 1e-4, whether stored as integer or float, and
// arrays match element by element under the same rule. Arrays of different length fall through to
// == and so compare unequal; objects are compared exactly, even the numbers in them.
bool NearlyEqual(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!NearlyEqual(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Low byte first, as WAV needs: 0x1234 is written as 34 12.
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// 0.1 s of a 16-bit mono tone at 8 kHz.
std::string Wav() {
    const uint32_t rate = 8000, frames = 800;
    std::string d = "RIFF";
    // The RIFF size counts what follows it: 36 header bytes plus 800 frames of 2 bytes, 1636 in
    // all.
    Put32(d, 36 + frames * 2);
    d += "WAVEfmt ";
    Put32(d, 16);
    Put16(d, 1);
    Put16(d, 1);
    Put32(d, rate);
    Put32(d, rate * 2);
    Put16(d, 2);
    Put16(d, 16);
    d += "data";
    Put32(d, frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        Put16(d, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3))));
    return d;
}

}  // namespace

Json J(const engine::Vector2& v) {
    return {v.x, v.y};
}
Json J(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}
Json J(const engine::Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}
Json J(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

void ExpectAll(const std::vector<Expect>& table) {
    for (const Expect& e : table)
        EXPECT_TRUE(NearlyEqual(e.got, e.want))
            << e.what << ": got " << e.got.dump() << ", want " << e.want.dump();
}

void TypesFixture::SetUp() {
    WorldFixture::SetUp();
    Write("Materials/Red.mat.json", R"({"shader": "Unlit/Color", "color": "#FF0000"})");
    Write("Meshes/Tri.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n");
    Write("Sounds/Beep.wav", Wav());
    Write("Textures/Minimap.rendertexture.json", R"({"width": 128, "height": 64, "depth": 16})");
    std::filesystem::create_directories(tempDir() / "Sprites");
    // Only the first pixel is opaque white; the other 60 bytes are zero. A row is 4 pixels of 4
    // bytes, hence the stride of 16 below.
    const uint8_t pixels[4 * 4 * 4] = {255, 255, 255, 255};
    stbi_write_png((tempDir() / "Sprites/Dot.png").string().c_str(), 4, 4, 4, pixels, 16);
    engine::Resources::SetRoots({CONTENT_TYPES_FIXTURES, tempDir()});
}

void TypesFixture::TearDown() {
    engine::Resources::SetRoots({});
    WorldFixture::TearDown();
}

engine::GameObject* TypesFixture::Spawn(const std::string& templatePath) {
    auto t = engine::Resources::Load<engine::Template>(templatePath);
    if (!t) {
        ADD_FAILURE() << "template '" << templatePath << "' did not load\n" << log().Dump();
        return nullptr;
    }
    return engine::Instantiate(t);
}

void TypesFixture::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = tempDir() / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps newline translation away from the WAV bytes. The stream is a temporary, so
    // the file is flushed and closed when this statement ends.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace typestest
