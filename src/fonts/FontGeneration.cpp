/*
 * Splits the making of a module font file over threads. MakeCells zeroes a buffer with one cell
 * per code, then runs RunWorker on the calling thread and on extra threads. Each worker claims
 * blocks of 64 code indexes from a shared atomic counter and writes each cell at its index times
 * the cell size, so no two workers touch the same bytes. The result counts only when every worker
 * opened its font and every cell was made. WriteFile then passes the buffer to an atomic file
 * writer.
 */
#include "fonts/FontGeneration.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <thread>

namespace {

// Codes a worker takes at once: small enough to share the work evenly, large enough that taking
// them costs nothing.
constexpr int kBlockCodes = 64;

} // namespace

FontGeneration::FontGeneration(const FontMakerSettings& settings, std::vector<std::uint16_t> codes,
                               SourceFactory openSource)
    : m_settings(settings)
    , m_codes(std::move(codes))
    , m_openSource(std::move(openSource))
{
}

FontGeneration::FontGeneration(const FontMakerSettings& settings, const FontFaces::FaceFile& face,
                               std::vector<std::uint16_t> codes)
    : FontGeneration(settings, std::move(codes),
                     [font = settings.font, face, bytes = FaceFileBytes::Map(face.path)]() -> std::unique_ptr<GlyphSource> {
                         return FreeTypeGlyphSource::Open(font, face, bytes);
                     })
{
}

bool FontGeneration::RunWorker(QByteArray& cells)
{
    CFontMaker maker;
    maker.settings = m_settings;
    std::unique_ptr<GlyphSource> source = m_openSource();
    if (!source)
        return false;
    maker.SetGlyphSource(std::move(source));
    const std::size_t cellBytes = maker.FileCellBytes();
    auto* out = reinterpret_cast<std::uint8_t*>(cells.data());
    const int total = Total();
    while (!Cancelled()) {
        // fetch_add hands each block to exactly one worker. The counter may run past the total,
        // which simply ends every worker's loop.
        const int first = m_nextCode.fetch_add(kBlockCodes, std::memory_order_relaxed);
        if (first >= total)
            break;
        const int end = std::min(total, first + kBlockCodes);
        for (int i = first; i < end; ++i)
            maker.MakeFileCell(m_codes[std::size_t(i)], out + std::size_t(i) * cellBytes);
        m_cellsDone.fetch_add(end - first, std::memory_order_relaxed);
    }
    return true;
}

QByteArray FontGeneration::MakeCells(int workers)
{
    m_nextCode = 0;
    m_cellsDone = 0;
    CFontMaker sizing;
    sizing.settings = m_settings;
    QByteArray cells(qsizetype(sizing.FileCellBytes() * m_codes.size()), '\0');
    const int blocks = (Total() + kBlockCodes - 1) / kBlockCodes;
    // There is at most one thread per block and at least one thread. For example, 1000 codes give
    // (1000+63)/64 = 16 blocks, so 32 wanted workers become 16. With no codes, count is 1.
    const int count = std::clamp(workers, 1, std::max(1, blocks));
    // The flags are char, not bool, because std::vector<bool> packs flags into shared bits while
    // the threads each write their own flag at the same time.
    std::vector<char> opened(std::size_t(count), 0);
    {
        // The jthreads join when this block ends, so the checks below see every worker finished.
        std::vector<std::jthread> threads;
        for (int w = 1; w < count; ++w)
            threads.emplace_back([this, &cells, &opened, w] { opened[std::size_t(w)] = RunWorker(cells); });
        opened[0] = RunWorker(cells);
    }
    const bool allOpened = std::all_of(opened.begin(), opened.end(), [](char ok) { return ok != 0; });
    if (!allOpened || Cancelled() || CellsDone() != Total())
        return {};
    return cells;
}

bool FontGeneration::WriteFile(const QString& path, int workers)
{
    if (path.isEmpty())
        return false;
    const QByteArray cells = MakeCells(workers);
    if (cells.isEmpty() && Total() > 0)
        return false;
    if (Cancelled())
        return false;
    AtomicFileWriter file(path);
    // Commit runs only when the file is open, the cells are written whole and no cancel has come
    // in meanwhile.
    return file.IsOpen() && file.Write(cells) && !Cancelled() && file.Commit();
}
