#pragma once
// Makes a module font file on several threads at once. Each worker has a maker and a glyph source
// of its own, takes the next block of codes and puts each cell at its place in the file, so the
// bytes do not depend on the number of workers. The file is written only when every cell is
// there; a cancelled or failed generation writes nothing.
#include "fonts/FontFaces.h"
#include "fonts/FontMaker.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FontGeneration {
public:
    // Opens a worker's glyph source; null when the font cannot be opened.
    using SourceFactory = std::function<std::unique_ptr<GlyphSource>()>;

    // The settings are a snapshot of the dialog's; the codes are the file's (CFontMaker::FileCodes).
    FontGeneration(const FontMakerSettings& settings, std::vector<std::uint16_t> codes, SourceFactory openSource);
    // Workers render the settings' font from the face file that matching it gave once; the file is
    // mapped into memory once and every worker's face reads the same bytes.
    FontGeneration(const FontMakerSettings& settings, const FontFaces::FaceFile& face, std::vector<std::uint16_t> codes);

    // The cells of every code, in code order; empty when a worker's font could not be opened or
    // the generation was cancelled. No more workers start than there are blocks of codes.
    QByteArray MakeCells(int workers);
    // MakeCells, then the file through a temporary file. False, with no file and no temporary
    // file left, on a failure or a cancel.
    bool WriteFile(const QString& path, int workers);

    // Read from any thread: the cells done so far (never falling) and the cell count.
    int CellsDone() const { return m_cellsDone.load(std::memory_order_relaxed); }
    int Total() const { return int(m_codes.size()); }
    // Asks the workers to stop; MakeCells and WriteFile then return without a file.
    void Cancel() { m_cancel.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return m_cancel.load(std::memory_order_relaxed); }

private:
    bool RunWorker(QByteArray& cells);

    FontMakerSettings m_settings;
    std::vector<std::uint16_t> m_codes;
    SourceFactory m_openSource;
    std::atomic<int> m_nextCode{0};
    std::atomic<int> m_cellsDone{0};
    std::atomic<bool> m_cancel{false};
};
