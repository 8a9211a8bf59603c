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

// Of the users with calls waiting and below their own bound, the one with
// the fewest checks in flight, the earliest in turn among equals, starts the
// call of its first caller in turn that has none in flight. A user that
// started a call goes to the back of the turns, and so does its caller.
bool CheckQueue::startNext()
{
    qsizetype chosenUser = -1;
    qsizetype chosenSender = -1;
    for (qsizetype u = 0; u < turns.size(); ++u) {
        const User& user = users[turns[u]];
        if (user.checking >= limits.perUid || (chosenUser >= 0 && users[turns[chosenUser]].checking <= user.checking))
            continue;
        for (qsizetype s = 0; s < user.turns.size(); ++s)
            if (!senders[user.turns[s]].checking) {
                chosenUser = u;
                chosenSender = s;
                break;
            }
    }
    if (chosenUser < 0)
        return false;
    start(chosenUser, chosenSender);
    return true;
}

void CheckQueue::start(qsizetype userTurn, qsizetype senderTurn)
{
    const uint uid = turns.takeAt(userTurn);
    User& user = users[uid];
    const QString name = user.turns.takeAt(senderTurn);
    Sender& caller = senders[name];
    Check check = std::move(caller.waiting.front());
    caller.waiting.pop_front();
    caller.checking = true;
    ++user.checking;
    ++running;
    --queued;
    if (!caller.waiting.empty())
        user.turns.append(name);
    if (!user.turns.isEmpty())
        turns.append(uid);
    check();
}
