#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

// Controls that repeat under one name (hs_Skill(0) .. hs_Skill(3)) and share
// one handler, which learns the index of the control that raised it.
template <typename Control, int Count>
class ControlArray {
public:
    // Finds the members by their object names, "name(index)", under parent.
    void find(QObject* parent, const char* name)
    {
        for (int i = 0; i < Count; ++i) {
            members_[i] = parent->findChild<Control*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            Q_ASSERT(members_[i]);
        }
    }

    static constexpr int lbound() { return 0; }
    static constexpr int ubound() { return Count - 1; }
    Control& operator()(int index) const { return *members_.at(static_cast<std::size_t>(index)); }

    // Sends one kind of notification of every member to handler(index).
    void connect(std::function<void(int)> Control::*notification, std::function<void(int)> handler) const
    {
        for (Control* member : members_) member->*notification = handler;
    }

private:
    std::array<Control*, Count> members_{};
};
