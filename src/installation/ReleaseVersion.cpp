#include "installation/ServerInstallation.h"

#include "services/VersionInfo.h"
#include "state/ProgramIdentity.h"

// The release numbers of the installation run as version texts; the
// installation and the upgrade both show them.

namespace {

constexpr qint32 kMillion = 1000000;
constexpr qint32 kTenThousand = 10000;

} // namespace

QString ServerInstallation::FormatReleaseValue(qint32 releaseValue)
{
    const qint32 major = releaseValue / kMillion;
    const qint32 rest = releaseValue % kMillion;
    if (major > 32767)
        return {};
    return QString::number(major) + u'.' + QString::number(rest / kTenThousand) + u'.'
        + QString::number(rest % kTenThousand);
}

QString ServerInstallation::InstalledVersion() const
{
    return FormatReleaseValue(ProgramRelease > 0 ? ProgramRelease : ParseVersionNumber(::ProgramVersionText()));
}
