// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-icon OUTDIR SIZE...: writes OUTDIR/SIZE/kestrova.png for each size, the program's
// icon scaled up by whole pixels so that it stays crisp. A size that is not a whole multiple
// of the icon (16, 48) is made from the next larger multiple, scaled down smoothly.
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "hosts/qt/canvas_image.h"
#include "platform/canvas.h"
#include "platform/resource.h"

namespace {

QImage icon_at_size(const QImage& image, int size) {
    const int factor = (size + image.width() - 1) / image.width();
    const QImage crisp = image.scaled(image.width() * factor, image.height() * factor,
                                      Qt::KeepAspectRatio, Qt::FastTransformation);
    if (crisp.width() == size) {
        return crisp;
    }
    return crisp.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: kestrova-icon OUTDIR SIZE...\n", stderr);
        return 2;
    }
    Picture icon;
    if (!decode_ico(resource_icon("KSTRV"), &icon)) {
        std::fputs("kestrova-icon: the icon resource cannot be read\n", stderr);
        return 1;
    }
    const QImage image = picture_image(icon);
    if (image.isNull()) {
        std::fputs("kestrova-icon: the icon resource is empty\n", stderr);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "kestrova-icon: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString dir = QString("%1/%2").arg(argv[1]).arg(size);
        QDir().mkpath(dir);
        const QImage scaled = icon_at_size(image, size);
        if (!scaled.save(dir + "/kestrova.png", "PNG")) {
            std::fprintf(stderr, "kestrova-icon: cannot write %s/kestrova.png\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
