/*
 * Encodes the picture into a QSaveFile, whose contents take the target's name only at commit; each
 * failing stage raises its own error number.
 */
#include "BitmapFile.h"

#include "Exceptions.h"
#include "QtText.h"
#include "WindowsPaths.h"

#include <QSaveFile>

#include <cerrno>

void SaveBitmapFile(const QImage& picture, const std::string& path)
{
    QSaveFile file(ToQPath(HostPath(path)));
    // Cleared so that an ENOENT left by an earlier call cannot turn another open failure into 3.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(errno == ENOENT || errno == ENOTDIR ? 3 : 5);
    if (!picture.save(&file, "BMP")) {
        file.cancelWriting();
        throw EInOutError(101);
    }
    if (!file.commit())
        throw EInOutError(errno ? 101 : 5);
}
