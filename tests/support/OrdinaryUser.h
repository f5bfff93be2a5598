#pragma once

#include <QString>

#include <sys/types.h>

// File permissions bind only ordinary users: a test that runs as root acts as
// the user "nobody" while this lives (effective ids only, so it can come
// back), after handing the files it names over to that user. For anyone
// else it changes nothing.
class OrdinaryUser
{
public:
    // `paths` become the user's own, so that the test's permission bits are
    // what decides.
    explicit OrdinaryUser(const QStringList &paths);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    // False when the test runs as root and could not take on another user.
    bool isInEffect() const { return m_ok; }

private:
    bool m_switched = false;
    bool m_ok = true;
};
