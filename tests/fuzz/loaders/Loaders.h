#pragma once
// The loaders of files that come from outside, each run over one input the way the editor runs
// it, with the invariants every loader keeps checked on the way:
//  1. a load succeeds or raises an archive error, and nothing else (no crash, no sanitizer
//     report, no other exception);
//  2. what loads can be stored, and storing it, loading that and storing again gives the same
//     bytes;
//  3. the format version in force changes only where the file's own settings record sets it;
//  4. loading costs time and memory in proportion to the input (held by the fuzzer's limits).
// A broken invariant throws LoaderFault. The fuzz targets and the regression replays share them.
#include <QByteArray>
#include <QByteArrayView>

#include <stdexcept>
#include <vector>

namespace FuzzLoaders {

struct LoaderFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Loader {
    const char* name; // also the folder of its regression inputs
    void (*run)(QByteArrayView input);
    // Inputs made by the project's own writers, to start fuzzing from.
    std::vector<QByteArray> (*seeds)();
};

// Every loader, in a fixed order.
const std::vector<Loader>& All();
// The loader of the name; none for an unknown name.
const Loader* Find(QByteArrayView name);

// The "page" loader's input: the project's format version (16 bits, little-endian; values
// above the current version read as the current one), then the page file.
QByteArray PageInput(int formatVersion, const QByteArray& pageFile);

} // namespace FuzzLoaders
