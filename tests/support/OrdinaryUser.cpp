/*
 * As root, hands each path to uid and gid 65534, then switches the effective group and then the
 * user; any failure clears m_ok. The destructor goes back to root only if the switch happened.
 */
#include "OrdinaryUser.h"

#include <QFile>
#include <QStringList>

#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
} // namespace

OrdinaryUser::OrdinaryUser(const QStringList &paths)
{
    if (::geteuid() != 0)
        return;
    for (const QString &path : paths) {
        if (::chown(QFile::encodeName(path).constData(), kNobody, kNogroup) != 0)
            m_ok = false;
    }
    if (m_ok && ::setegid(kNogroup) == 0 && ::seteuid(kNobody) == 0)
        m_switched = true;
    else
        m_ok = false;
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_switched) {
        // The uid is restored first, since setegid(0) needs the root privileges that nobody lacks.
        [[maybe_unused]] const int uidBack = ::seteuid(0);
        [[maybe_unused]] const int gidBack = ::setegid(0);
    }
}
