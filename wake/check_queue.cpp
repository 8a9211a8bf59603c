#include "check_queue.h"

bool CheckQueue::add(const QString& sender, uint uid, Check check)
{
    if (isFull(sender))
        return false;
    Sender& caller = senders[sender];
    caller.uid = uid;
    caller.waiting.push_back(std::move(check));
    ++queued;
    User& user = users[uid];
    if (!user.turns.contains(sender))
        user.turns.append(sender);
    if (!turns.contains(uid))
        turns.append(uid);
    startWhatMay();
    return true;
}

void CheckQueue::finished(const QString& sender)
{
    const auto caller = senders.find(sender);
    if (caller == senders.end() || !caller->checking)
        return;
    caller->checking = false;
    --running;
    const uint uid = caller->uid;
    if (--users[uid].checking == 0 && users[uid].turns.isEmpty())
        users.remove(uid);
    if (caller->waiting.empty())
        senders.erase(caller);
    startWhatMay();
}

std::optional<uint> CheckQueue::uidOf(const QString& sender) const
{
    const auto caller = senders.find(sender);
    return caller == senders.end() ? std::nullopt : std::optional(caller->uid);
}

bool CheckQueue::isFull(const QString& sender) const
{
    const auto caller = senders.find(sender);
    return caller != senders.end() && int(caller->waiting.size()) >= limits.waitingPerSender;
}

void CheckQueue::startWhatMay()
{
    while (running < limits.total && startNext()) {
    }
}

// The first user in turn below its own bound, and of its callers the first in
// turn with no check in flight, starts one; both go to the back of their turns.
bool CheckQueue::startNext()
{
    for (qsizetype u = 0; u < turns.size(); ++u) {
        const uint uid = turns[u];
        User& user = users[uid];
        if (user.checking >= limits.perUid)
            continue;
        for (qsizetype s = 0; s < user.turns.size(); ++s) {
            const QString name = user.turns[s];
            Sender& caller = senders[name];
            if (caller.checking)
                continue;
            Check check = std::move(caller.waiting.front());
            caller.waiting.pop_front();
            caller.checking = true;
            ++user.checking;
            ++running;
            --queued;
            user.turns.removeAt(s);
            if (!caller.waiting.empty())
                user.turns.append(name);
            turns.removeAt(u);
            if (!user.turns.isEmpty())
                turns.append(uid);
            check();
            return true;
        }
    }
    return false;
}
