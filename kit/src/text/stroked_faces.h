// The stroked fonts' glyphs kept as masks, one face per font, size, pen
// thickness and direction, for whoever draws stroked text: the session
// keeps one for its drawing thread, a test or bench its own. One thread
// at a time uses a Faces, as the drawing thread alone uses the session's
// fonts; it is not shared, so it takes no lock.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace bgi::stroked_font {

class Face; // one key's glyph masks (stroked_font.cpp)

// What a face's masks are made for.
struct Key {
    int font;
    double x, y; // the scale, the small font's own
    int thickness;
    bool upwards;
    friend bool operator==(const Key&, const Key&) = default;
};

// The faces made so far, the latest last, a few of them: a program that
// steps through many user sizes keeps its memory bounded (each face keeps
// at most a couple of megabytes of masks).
class Faces {
public:
    static constexpr std::size_t max_faces = 16;

    Faces();
    ~Faces();
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    // The face of key, made now if it is not kept, the oldest let go when
    // there are max_faces. The face stays until the next call.
    Face& face(const Key& key);

private:
    std::vector<std::unique_ptr<Face>> kept_;
};

} // namespace bgi::stroked_font
