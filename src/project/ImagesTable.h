#pragma once
// One picture library of a project: the background images or the icons. Every picture is a
// BMP file in the table's folder, named after its entry's file base name ("DP%04d-title" or
// "DI%04d-title"); the build converts each into the module file "DP%04d.bin" or "DI%04d.bin".
#include <QSize>
#include <QString>
#include <QStringList>

#include "common/OrderedWork.h"
#include "project/ArchiveObject.h"
#include "project/SequenceFactory.h"
#include "project/Table.h"

struct ResourceContext;
class QImage;

// Whether a background picture of that size is refused: half the screen or less in a direction.
bool IsTooSmallBackground(QSize picture, const ResourceContext& context);
// The largest pixel count of one icon for a screen of this many pixels.
quint32 GetIconPixelLimit(quint32 screenPixels);

class CImagesTable : public CObject {
    DECLARE_ARCHIVE_CLASS(CImagesTable)
public:
    static constexpr int kNoPicture = -1;

    CSequenceFactory pictureIds;
    CTable pictures;
    // Icons table: compiled icon files the running build generated besides the user's icons.
    // Not stored.
    int generatedIconCount = 0;

    // New pictures from a bmp, jpg or png file: the id, or -1 when refused. Icons must fit the
    // screen and the icon pixel limit; backgrounds must be more than half the screen in each
    // direction and are scaled to the screen size unless they have it already. A picture whose
    // file cannot be written is refused with an ERROR line naming it.
    int ImportIcon(const QString& sourcePath, const ResourceContext& context);
    int ImportBackground(const QString& sourcePath, const ResourceContext& context);
    // The same with an id given by an import from another editor (no icon size rule); the
    // allocator's counter moves past the id.
    int ImportIconWithId(quint32 id, const QString& sourcePath, const ResourceContext& context);
    int ImportBackgroundWithId(quint32 id, const QString& sourcePath, const ResourceContext& context);

    // 1 deleted (entry, picture file and compiled file), 0 not found.
    int DeleteIcon(const QString& name, const ResourceContext& context);
    int DeleteIconById(quint32 id, const ResourceContext& context);
    int DeleteBackground(const QString& name, const ResourceContext& context);
    int DeleteBackgroundById(quint32 id, const ResourceContext& context);

    // The file base name of the entry whose name has the same six-character key, or of the
    // entry with that id; empty when there is none.
    QString GetFileName(const QString& name) const;
    QString GetFileNameById(quint32 id) const;

    // New picture for an existing entry, keeping id and names. ReplaceIcon: 1 done, 0 refused,
    // -1 larger than a quarter of the screen. ReplaceBackground: 1 done, 0 refused.
    int ReplaceIcon(const QString& name, const QString& sourcePath, const ResourceContext& context);
    int ReplaceBackground(const QString& name, const QString& sourcePath, const ResourceContext& context);

    // Renumbers an entry and its picture file (the caller has reserved the new id); releases
    // the old id and deletes the old compiled file. 1 done, 0 refused.
    int SetIconId(quint32 oldId, quint32 newId, const ResourceContext& context);
    int SetBackgroundId(quint32 oldId, quint32 newId, const ResourceContext& context);

    // Build steps: convert every picture into its module file, one output line each ("   OK"
    // only for a written file), on `workers` threads with the lines in table order. The number
    // of pictures not converted. CompileIcons also forgets the generated icons.
    int CompileIcons(const ResourceContext& context, int workers = 1);
    int CompileBackgrounds(const ResourceContext& context, int workers = 1);
    // The same work as tasks, one per picture in table order, target names fixed now, for a
    // build that runs them with other tasks (see RunTasksInOrder). IconTasks forgets the
    // generated icons.
    std::vector<BuildTask> IconTasks(const ResourceContext& context);
    std::vector<BuildTask> BackgroundTasks(const ResourceContext& context) const;

    // The picture files of the table that are missing from its folder, in table order: those the
    // build converts (entries whose file base name is not a plain name get the build's own line).
    QStringList MissingIconFiles(const ResourceContext& context) const;
    QStringList MissingBackgroundFiles(const ResourceContext& context) const;

    // Empty table, counter 0, no generated icons.
    void Reset();

    void Serialize(CArchive& ar) override;

private:
    struct Kind;
    static const Kind kIcons;
    static const Kind kBackgrounds;

    bool StorePicture(const Kind& kind, quint32 id, const QString& sourcePath, const QImage& image,
                      const ResourceContext& context);
    int ImportBackgroundAs(quint32 id, const QString& sourcePath, const ResourceContext& context);
    int DeletePicture(const Kind& kind, const CUnit* entry, const ResourceContext& context);
    int SetPictureId(const Kind& kind, quint32 oldId, quint32 newId, const ResourceContext& context);
    std::vector<BuildTask> CompileTasks(const Kind& kind, const ResourceContext& context) const;
    QStringList MissingFiles(const Kind& kind, const ResourceContext& context) const;
};
