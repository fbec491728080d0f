#pragma once
// The frame list of the Animation Property dialog without its widgets: the frames of one package
// as the dialog shows them, the rules a new frame must pass, the names new frames get, moving and
// deleting frames, the preview's play counter, and what OK and Cancel write. New frames wait as
// bitmaps in the temporary animation folder until OK copies them into the package folder.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "project/ResourceContext.h"

class CAniPackage;

class CAnimationFrames {
public:
    // Where a listed frame comes from.
    static constexpr int kPackageFrame = 105;
    static constexpr int kNewFrame = 555;
    // A package larger than this opens with No Size Limitation on.
    static constexpr qint64 kLimitedArea = 0x20000;
    // One import takes the picked pictures while at most this many are picked before the next.
    static constexpr int kPickLimit = 128;
    static constexpr int kTickDigits = 7;

    struct Frame {
        QString name;
        int origin = kPackageFrame;
        QString path; // the package folder's file, or the temporary copy of a new frame
    };

    // A monotonic millisecond clock: the digits a duplicate frame name gets.
    using Clock = std::function<qint64()>;

    // Opens the package: its frames in play order, its size, and No Size Limitation on when its
    // frames are larger than the limited area.
    CAnimationFrames(CAniPackage& package, const ResourceContext& context, Clock clock = {});

    QString IdText() const { return m_idText; }
    QString PackageFolder() const { return m_packageFolder; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    qint64 FrameArea() const { return m_area; }
    bool NoSizeLimitation() const { return m_noSizeLimitation; }
    void SetNoSizeLimitation(bool on) { m_noSizeLimitation = on; }
    bool Changed() const { return m_changed; }
    const std::vector<Frame>& Frames() const { return m_frames; }
    QStringList FrameNames() const;

    // ---- Import Images ----
    // The chosen paths that load as pictures of more than 8 bits per pixel, in order, taken while
    // at most kPickLimit are picked (so at most kPickLimit + 1).
    static QStringList PickPictures(const QStringList& paths);
    // Checks each picked picture against the frame rules and lists those that pass, each stored
    // as a bitmap in the temporary folder and placed as a sorted list places it. A refused
    // picture writes "ERROR:Can not import :" and its path; one whose bitmap cannot be written is
    // left out with an ERROR line naming it.
    void Import(const QStringList& paths);
    // The frame rules, in order: the picture loads (else refused without a line), fits the
    // screen, has the frames' width and height, has the frame area, and as the first frame stays
    // within the area limit. A first frame that passes sets the frames' size.
    bool AcceptFrame(const QString& path, const QImage& picture);
    // The name a new frame of the path gets: its file name for a bitmap, else its title + ".bmp";
    // a name already listed becomes the title, the clock's last seven digits and ".bmp".
    QString NewFrameName(const QString& path) const;
    // Where a sorted list puts a new name: before the first entry that sorts after it, compared
    // without regard to case; last when none does.
    int SortedPlace(const QString& name) const;

    // ---- editing (an index outside the list does nothing) ----
    // Deletes the frame at index; false when no frame was selected. An emptied list has no size.
    bool Delete(int index);
    // The frame changes places with the one above or below: its new index (index when it stays).
    int MoveUp(int index);
    int MoveDown(int index);

    // ---- preview ----
    // Auto Play starts or stops: the counter goes back to -1.
    void ResetPlay() { m_counter = -1; }
    int PlayCounter() const { return m_counter; }
    // One tick of the preview timer: the index to select and show, or -1 when the list holds no
    // valid index this tick (the end of a cycle, or no frames).
    int Tick();
    // Where the preview control shows a picture: its own size centred, or stretched to the
    // control when the control is smaller in either direction.
    static QRect PreviewRect(QSize picture, QSize control);

    // ---- closing ----
    // OK: when something changed, the package takes the listed frames (new ones copied into its
    // folder), the frames' size and loses the files of deleted frames that the list no longer
    // names; the temporary folder is emptied. True when the package was changed.
    bool Accept();
    // Cancel: the package stays as it was; the temporary folder is emptied.
    void Cancel();

private:
    bool CopyNewFrame(const Frame& frame) const;
    void EmptyTemporaryFolder() const;

    CAniPackage& m_package;
    ResourceContext m_context;
    Clock m_clock;
    QString m_idText;
    QString m_packageFolder;
    int m_width = 0;
    int m_height = 0;
    qint64 m_area = 0;
    bool m_noSizeLimitation = false;
    bool m_changed = false;
    int m_counter = -1;
    std::vector<Frame> m_frames;
    QStringList m_deletedNames;
};
