// The model reader on files written by hand: the forms an exporter may use,
// and crafted files that must be refused with a reason before anything is read
// out of bounds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/model.h"

namespace Testing {
namespace {

using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// A unit quad in the xy plane facing +z: four corners, two triangles.
struct GltfFile {
  // Both parts are open to edits before Write. Nothing brings the counts, offsets and lengths
  // inside the JSON into line with the bytes, which is what lets a test make them disagree.
  Json json;
  Bytes bin;

  // Lays the four arrays end to end: positions take 48 bytes at 0, normals 48 at 48, colours 64 at
  // 96 and six two-byte indices 12 at 160, which makes 172. The buffer views below repeat these
  // numbers by hand, so a change to an array or to the order of the Append calls must be made
  // there too.
  GltfFile() {
    const float positions[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float colours[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 0};
    const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    Append(positions, sizeof positions);
    Append(normals, sizeof normals);
    Append(colours, sizeof colours);
    Append(indices, sizeof indices);
    // The library turns a braced list into an object when each of its items is a pair that begins
    // with a string, and into an array otherwise. The extra braces round a single scene, node or
    // mesh are what make it an array of one.
    json = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}}}},
        {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.25, 0.5, 0.75, 1}}}}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}}, {"indices", 3}, {"material", 0}}}}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 4}, {"type", "VEC4"}},
          {{"bufferView", 3}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 48}},
          {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 48}},
          {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 64}},
          {{"buffer", 0}, {"byteOffset", 160}, {"byteLength", 12}}}},
        {"buffers", {{{"byteLength", 172}}}},
    };
  }

  // Adds no padding, so the new data starts at the old size of bin. Bytes appended to the
  // untouched quad start at 172, and the caller must describe them with a buffer view of its own.
  void Append(const void* data, size_t size) {
    const size_t at = bin.size();
    bin.resize(at + size);
    std::memcpy(bin.data() + at, data, size);
  }

  // Returns a reference into json, so that edits through it change the file itself.
  Json& Primitive() { return json["meshes"][0]["primitives"][0]; }

  // Builds the binary form: a 12-byte header, then the JSON and the binary chunk, each behind an
  // 8-byte header of length and kind. Both bodies are padded to a multiple of four, the JSON with
  // spaces, which a parser skips, and the binary with zeros. The members are left as they are, so
  // a file can be written again.
  Bytes Write() const {
    std::string text = json.dump();
    while (text.size() % 4) text.push_back(' ');
    Bytes padded = bin;
    while (padded.size() % 4) padded.push_back(0);
    Bytes out;
    // Puts the low byte first whatever the machine's own byte order, so word(2) writes 2, 0, 0, 0.
    const auto word = [&out](std::uint32_t w) {
      for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(w >> (8 * k)));
    };
    word(0x46546C67);
    word(2);
    // Counts the padded bodies, so it has to come after the padding: 12 for the file header and 8
    // for each of the two chunk headers.
    word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + padded.size()));
    word(static_cast<std::uint32_t>(text.size()));
    word(0x4E4F534A);
    out.insert(out.end(), text.begin(), text.end());
    word(static_cast<std::uint32_t>(padded.size()));
    word(0x004E4942);
    out.insert(out.end(), padded.begin(), padded.end());
    return out;
  }
};

// Overwrites four bytes in place, low byte first as Write does. It does not grow the vector, so at
// + 4 must not pass its end.
void PutWord(Bytes& bytes, size_t at, std::uint32_t w) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(w >> (8 * k));
}

// Where the binary chunk's header starts in a written file.
size_t BinChunkAt(const Bytes& bytes) {
  // The JSON body starts at 20, after the file header and its own chunk header, and its length
  // stands in bytes 12 to 15. A body of 600 bytes puts the next header at 620. The top byte is
  // widened before its shift so that it cannot run into the sign of an int. This holds only while
  // the JSON length is still intact.
  return 20 + (bytes[12] | bytes[13] << 8 | bytes[14] << 16 | static_cast<size_t>(bytes[15]) << 24);
}

// Changes the file before it is written, so the header and chunk lengths come out right and the
// reader gets as far as the glTF content that was edited.
Bytes Edited(const std::function<void(GltfFile&)>& edit) {
  GltfFile file;
  edit(file);
  return file.Write();
}

// Changes the bytes after they are written. No length is worked out again, so a patch that resizes
// the file must also mend the header's length if the reader is to get past that check.
Bytes Patched(const std::function<void(Bytes&)>& patch) {
  Bytes bytes = GltfFile().Write();
  patch(bytes);
  return bytes;
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each case spoils one thing in a file that otherwise reads, and names a part of the error it
// expects. Checking the reason shows that the intended check refused the file and not some other
// one on the way.
TEST(ModelReaderTest, CraftedFilesAreRefusedWithAReason) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;  // a part of the error it gets
    // Left at the defaults except where a case is about the limits themselves.
    Engine::ModelLimits limits = {};
  };
  const Bytes good = GltfFile().Write();
  const Case cases[] = {
      {"empty", {}, "not a glTF binary"},
      {"wrong magic", Patched([](Bytes& b) { b[0] = 'G'; }), "not a glTF binary"},
      {"version 1", Patched([](Bytes& b) { PutWord(b, 4, 1); }), "version 2"},
      {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "header's length"},
      {"header length past the end", Patched([](Bytes& b) { PutWord(b, 8, static_cast<std::uint32_t>(b.size() + 4)); }),
       "header's length"},
      {"JSON chunk length past the end",
       Patched([](Bytes& b) { PutWord(b, 12, static_cast<std::uint32_t>(b.size())); }), "JSON chunk runs past the end"},
      // Its length counts the chunk's own header too: the body would end eight bytes past the file.
      {"binary chunk length past the end", Patched([](Bytes& b) {
         const size_t at = BinChunkAt(b);
         PutWord(b, at, static_cast<std::uint32_t>(b.size() - at));
       }),
       "binary chunk runs past the end"},
      {"binary chunk header cut off", Patched([](Bytes& b) {
         // Leaves half of the chunk's 8-byte header. The file length is then set to the new size,
         // or the header's length would be refused first and this check not reached.
         b.resize(BinChunkAt(b) + 4);
         PutWord(b, 8, static_cast<std::uint32_t>(b.size()));
       }),
       "header is cut off"},
      {"binary chunk of another kind", Patched([](Bytes& b) { PutWord(b, BinChunkAt(b) + 4, 0x12345678); }),
       "binary chunk is missing"},
      {"JSON chunk length not a multiple of four", Patched([](Bytes& b) { PutWord(b, 12, 5); }), "multiple of four"},
      {"broken JSON", Patched([](Bytes& b) { b[20] = '['; }), "not well-formed JSON"},
      {"JSON nested too deep", Edited([](GltfFile& f) { f.json["extras"] = Json::parse(Nested(1000)); }),
       "nests deeper"},
      {"accessor past its buffer view", Edited([](GltfFile& f) { f.json["accessors"][0]["count"] = 5; }),
       "accessor runs past the end of its buffer view"},
      {"accessor offset past its buffer view", Edited([](GltfFile& f) { f.json["accessors"][3]["byteOffset"] = 12; }),
       "accessor runs past the end of its buffer view"},
      {"strided accessor past its buffer view",
       Edited([](GltfFile& f) { f.json["bufferViews"][0]["byteStride"] = 16; }),
       "accessor runs past the end of its buffer view"},
      {"stride narrower than an element", Edited([](GltfFile& f) { f.json["bufferViews"][0]["byteStride"] = 4; }),
       "stride is smaller"},
      {"buffer view past its buffer", Edited([](GltfFile& f) { f.json["bufferViews"][3]["byteLength"] = 400; }),
       "buffer view runs past the end of its buffer"},
      {"buffer longer than the binary chunk", Edited([](GltfFile& f) { f.json["buffers"][0]["byteLength"] = 176; }),
       "unreadable glTF"},
      {"index out of range", Edited([](GltfFile& f) {
         // Byte 164 is the third index: 160 where the indices start, plus two of two bytes each.
         // It becomes 9, while the quad has vertices 0 to 3.
         const std::uint16_t far = 9;
         std::memcpy(f.bin.data() + 164, &far, 2);
       }),
       "names a vertex the mesh does not have"},
      {"huge vertex count", Edited([](GltfFile& f) { f.json["accessors"][0]["count"] = 4000000000u; }),
       "more than the allowed"},
      {"huge index count", Edited([](GltfFile& f) { f.json["accessors"][3]["count"] = 4000000000u; }),
       "more than the allowed"},
      {"attributes of different lengths", Edited([](GltfFile& f) { f.json["accessors"][1]["count"] = 3; }),
       "different numbers of vertices"},
      {"positions as bytes", Edited([](GltfFile& f) { f.json["accessors"][0]["componentType"] = 5121; }),
       "type does not suit"},
      {"unknown accessor", Edited([](GltfFile& f) { f.Primitive()["attributes"]["POSITION"] = 99; }),
       "accessor the file does not have"},
      {"sparse accessor", Edited([](GltfFile& f) {
         // The rest of the accessor stays valid, so the sparse entry is the one thing to refuse.
         f.json["accessors"][0]["sparse"] = {
             {"count", 1}, {"indices", {{"bufferView", 3}, {"componentType", 5123}}}, {"values", {{"bufferView", 0}}}};
       }),
       "sparse"},
      {"unknown mesh", Edited([](GltfFile& f) { f.json["nodes"][0]["mesh"] = 7; }), "mesh the file does not have"},
      {"node holding itself", Edited([](GltfFile& f) { f.json["nodes"][0]["children"] = {0}; }), "tree"},
      {"node with two parents", Edited([](GltfFile& f) {
         // Nodes 0 and 1 both hold node 2, and both are roots of the scene. There is no cycle
         // here, but the mesh would be reached by two paths.
         f.json["nodes"] = {{{"children", {2}}}, {{"children", {2}}}, {{"mesh", 0}}};
         f.json["scenes"][0]["nodes"] = {0, 1};
       }),
       "not a tree"},
      {"unknown default scene", Edited([](GltfFile& f) { f.json["scene"] = 3; }), "default scene"},
      {"malformed matrix", Edited([](GltfFile& f) {
         // A glTF matrix has sixteen numbers; this one has three.
         f.json["nodes"][0]["matrix"] = {1, 0, 0};
       }),
       "transform"},
      {"a buffer in another file", Edited([](GltfFile& f) { f.json["buffers"][0]["uri"] = "../../secret.bin"; }),
       "unreadable glTF"},
      {"points only", Edited([](GltfFile& f) { f.Primitive()["mode"] = 0; }), "no triangles"},
      // Each would be a copy of the whole binary chunk.
      {"buffers claiming more than the file holds", Edited([](GltfFile& f) {
         // Makes 51 buffers of 172 bytes, 8772 claimed in all, against a chunk that holds 172.
         for (int i = 0; i < 50; ++i) f.json["buffers"].push_back({{"byteLength", 172}});
       }),
       "more bytes than the file holds"},
      {"more primitives than triangles allowed",
       Edited([](GltfFile& f) {
         // The copies draw points and add no triangles, so the quad's two still fit the limit of
         // 2. The three primitives do not: their number is held to the same limit, or a file could
         // list any amount of work that yields nothing.
         Json points = f.Primitive();
         points["mode"] = 0;
         f.json["meshes"][0]["primitives"].push_back(points);
         f.json["meshes"][0]["primitives"].push_back(points);
       }),
       "more meshes",
       {.maxTriangles = 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Model model;
    std::string error;
    EXPECT_FALSE(Engine::ReadModel(c.bytes, model, error, c.limits));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The model starts empty in each round, so this shows that a refused file leaves no half-read
    // vertices or indices behind.
    EXPECT_TRUE(model.vertices.empty() && model.indices.empty());
  }
  Engine::Model model;
  std::string error;
  // The control for the table: if the unedited file did not read, the refusals above would say
  // nothing about the edits.
  EXPECT_TRUE(Engine::ReadModel(good, model, error)) << "and the file they were made from reads: " << error;
}

// The face normal of triangle t, from its corners' winding.
std::array<float, 3> Winding(const Engine::Model& m, size_t t) {
  // Takes the corners in index order, since that order is what decides which side the triangle
  // faces.
  const Engine::ModelVertex &a = m.vertices[m.indices[3 * t]], &b = m.vertices[m.indices[3 * t + 1]],
                            &c = m.vertices[m.indices[3 * t + 2]];
  const float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
  const float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
  // The cross product of the two edges from corner a, not scaled to length 1. The quad's first
  // triangle has the edges (1, 0, 0) and (1, 1, 0), which give (0, 0, 1), towards +z.
  return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

// Every triangle winds round its corners' normal: it faces the way it is lit.
void ExpectFacingItsNormals(const Engine::Model& model) {
  for (size_t t = 0; t < model.indices.size() / 3; ++t)
    for (int k = 0; k < 3; ++k) {
      const Engine::ModelVertex& v = model.vertices[model.indices[3 * t + k]];
      const auto w = Winding(model, t);
      // A positive dot product means less than a right angle between the two. A triangle with no
      // area has a zero winding and fails as well.
      EXPECT_GT(w[0] * v.nx + w[1] * v.ny + w[2] * v.nz, 0) << "triangle " << t;
    }
}

// One model is read into again and again, so the exact sizes also show that a read replaces what
// the last one left: six vertices in one step are four again in a later one.
TEST(ModelReaderTest, ReadsTheFormsAnExporterMayWrite) {
  Engine::Model model;
  std::string error;

  ASSERT_TRUE(Engine::ReadModel(GltfFile().Write(), model, error)) << error;
  EXPECT_EQ(model.vertices.size(), 4u);
  EXPECT_EQ(model.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(model.vertices[1].r, 0);
  // The material's green factor is 0.5, so a 1 here shows that the file's vertex colours are taken
  // as they are and not multiplied by the base colour.
  EXPECT_EQ(model.vertices[1].g, 1);
  EXPECT_EQ(model.vertices[1].a, 1);
  EXPECT_EQ(model.vertices[3].a, 0);
  ExpectFacingItsNormals(model);

  // This trace and those after it last until the end of the test, so a late failure prints them
  // all; the newest one names the form being read.
  SCOPED_TRACE("without normals: flat ones, each triangle with corners of its own");
  ASSERT_TRUE(Engine::ReadModel(Edited([](GltfFile& f) { f.Primitive()["attributes"].erase("NORMAL"); }), model, error))
      << error;
  // Two triangles with three corners each. The two corners that the quad's triangles shared are
  // now doubled, since a flat normal belongs to one triangle.
  ASSERT_EQ(model.vertices.size(), 6u);
  for (const Engine::ModelVertex& v : model.vertices)
    EXPECT_EQ(std::make_tuple(v.nx, v.ny, v.nz), std::make_tuple(0.f, 0.f, 1.f));

  SCOPED_TRACE("without colours: the material's base colour, painted by the drawing material");
  ASSERT_TRUE(
      Engine::ReadModel(Edited([](GltfFile& f) { f.Primitive()["attributes"].erase("COLOR_0"); }), model, error))
      << error;
  for (const Engine::ModelVertex& v : model.vertices)
    EXPECT_EQ(std::make_tuple(v.r, v.g, v.b, v.a), std::make_tuple(0.25f, 0.5f, 0.75f, 1.f));

  SCOPED_TRACE("colours as normalized bytes");
  ASSERT_TRUE(Engine::ReadModel(
      Edited([](GltfFile& f) {
        // Vertex 1 has a green of 51, and 51 / 255 = 0.2, a value that tells scaled bytes from raw
        // ones and from the floats they replace.
        const std::uint8_t bytes[16] = {255, 0, 0, 255, 0, 51, 0, 255, 0, 0, 255, 0, 255, 255, 255, 0};
        // Lands at 172, which the new view names, and brings the buffer to 172 + 16 = 188 bytes.
        // The old colour floats stay in place, but accessor 2 no longer points at them.
        f.Append(bytes, sizeof bytes);
        f.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 172}, {"byteLength", 16}});
        f.json["buffers"][0]["byteLength"] = 188;
        f.json["accessors"][2] = {
            {"bufferView", 4}, {"componentType", 5121}, {"normalized", true}, {"count", 4}, {"type", "VEC4"}};
      }),
      model, error))
      << error;
  EXPECT_FLOAT_EQ(model.vertices[1].g, 0.2f);

  SCOPED_TRACE("an empty primitive beside the quad, its offset far past its view");
  ASSERT_TRUE(Engine::ReadModel(
      Edited([](GltfFile& f) {
        // Becomes accessor 4. Its offset of 2^30 lies far beyond the 48 bytes of the view, but
        // with a count of 0 there is nothing to read there, so the file must not be refused for
        // it.
        f.json["accessors"].push_back(
            {{"bufferView", 0}, {"byteOffset", 1u << 30}, {"componentType", 5126}, {"count", 0}, {"type", "VEC3"}});
        f.json["meshes"][0]["primitives"].push_back({{"attributes", {{"POSITION", 4}}}});
      }),
      model, error))
      << error;
  EXPECT_EQ(model.vertices.size(), 4u);

  SCOPED_TRACE("a strip, no indices: two triangles wound the same way");
  ASSERT_TRUE(Engine::ReadModel(Edited([](GltfFile& f) {
                                  // Written over the quad's positions with the same 48 bytes, so
                                  // views and accessors still fit. The corners now run in a
                                  // zigzag, as a strip needs.
                                  const float strip[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
                                  std::memcpy(f.bin.data(), strip, sizeof strip);
                                  f.Primitive().erase("indices");
                                  // Mode 5 is a triangle strip: four vertices give two triangles.
                                  // Taken plainly, the second would be corners 1, 2, 3, which wind
                                  // towards -z, so the reader has to swap two corners in each
                                  // second triangle to keep the strip facing one way.
                                  f.Primitive()["mode"] = 5;
                                }),
                                model, error))
      << error;
  EXPECT_EQ(model.indices.size(), 6u);
  ExpectFacingItsNormals(model);

  SCOPED_TRACE("under nodes that move and mirror it: placed, and still facing out");
  ASSERT_TRUE(Engine::ReadModel(
      Edited([](GltfFile& f) {
        // Node 0 stays the scene's root and moves its child, which mirrors and doubles the mesh
        // along x. Scale comes first and the move after, so vertex 1 goes from x = 1 to -2 and
        // then to 8.
        f.json["nodes"] = {{{"translation", {10, 0, 0}}, {"children", {1}}}, {{"scale", {-2, 1, 1}}, {"mesh", 0}}};
      }),
      model, error))
      << error;
  EXPECT_EQ(model.vertices[1].px, 8);
  EXPECT_EQ(model.vertices[1].nz, 1);
  // Mirroring turns the winding round: the first triangle's corners now lie at x = 10, 8 and 8 and
  // wind towards -z, while the normal stays at +z. The check holds because the reader reverses the
  // corners under a mirroring transform.
  ExpectFacingItsNormals(model);
}

}  // namespace
}  // namespace Testing
