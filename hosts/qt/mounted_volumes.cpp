// SPDX-License-Identifier: GPL-3.0-or-later
// The volumes mounted now, as Qt's storage information sees them, for the drive table.
#include "hosts/qt/mounted_volumes.h"

#include <QStorageInfo>

std::vector<MountedVolume> mounted_volumes() {
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady()) {
            continue; // a medium that went away, or one that cannot be read now
        }
        volumes.push_back(
            MountedVolume{storage.device().toStdString(), storage.rootPath().toStdString(),
                          storage.fileSystemType().toStdString(), storage.bytesTotal()});
    }
    return volumes;
}
