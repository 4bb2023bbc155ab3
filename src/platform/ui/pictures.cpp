#include "platform/ui/pictures.h"

#include "platform/ui/ribbon_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vmz::ui {

QPixmap picture(const QString &file, int size, const QString &mark, const QColor &colour)
{
    if (!file.isEmpty()) {
        const QString path = QFileInfo(file).isAbsolute()
                                 ? file
                                 : QDir(RibbonSettings::instance()->programFolder()).filePath(file);
        QImageReader reader(path);
        const QImage image = reader.read();
        if (!image.isNull()) {
            QPixmap pm(size, size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(0, 0, size, size), image);
            return pm;
        }
    }
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour);
    QPainterPath path;
    const qreal r = size / 5.0;
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), r, r);
    p.fillPath(path, g);
    p.setPen(colour.darker(130));
    p.drawPath(path);
    if (!mark.isEmpty()) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(qMax(6, size * 11 / 20));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, mark.left(1));
    }
    return pm;
}

}  // namespace vmz::ui
