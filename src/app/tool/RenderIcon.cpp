// Renders an SVG picture into square PNG files, one per size, laid out as a desktop icon theme
// folder: <folder>/<size>x<size>/apps/<name>.png.
//   qvl-render-icon <picture.svg> <folder> <name> <size>...
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Needs the program name plus the picture, the folder, the name and at least one size; a usage
    // error ends with 2, a file error with 1.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: qvl-render-icon <picture.svg> <folder> <name> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "qvl-render-icon: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // Sizes come from the fifth argument on and are rendered one by one; the first bad size stops
    // the run, so for "16 abc" the 16 pixel file stays written and the program ends with 2.
    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "qvl-render-icon: not a size: %s\n", qPrintable(args.at(i)));
            return 2;
        }
        // The transparent fill keeps whatever the picture leaves uncovered see-through; render()
        // scales the picture to the whole square.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter is ended before the image is saved.
        painter.end();
        // For folder "icons" and size 48 this gives "icons/48x48/apps"; mkpath below creates any
        // missing folders of it.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, args.at(3));
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "qvl-render-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
