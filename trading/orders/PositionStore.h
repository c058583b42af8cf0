#pragma once
// PositionStore: the user's positions by account and code, from the position replies (32).
// One lock guards everything; every read copies under it, so a reader on any thread sees a
// whole reply or none of it.
//
// A reply names its accounts in its rows. So that an empty reply can still clear what it
// answers, the one sender of request 31 records the account it asks for (RecordQuery), and
// each reply answers the oldest recorded account: replies of one connection come in order.
#include "core/net/ReplyRecords.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct position_data {
    bool present = false; // false: the position was cleared, ignore it
    std::vector<tag_pk_myposition_list> rows;
};

class PositionStore {
public:
    // Called after each reply has been stored, with no lock held (the shell broadcasts update
    // kind 3 from it).
    void SetChangedHook(std::function<void()> hook) { m_ChangedHook = std::move(hook); }

    // Request 31 for `account` is about to go out.
    void RecordQuery(const std::string& account);
    // The request could not be sent after all: no reply will answer it.
    void ForgetQuery(const std::string& account);
    bool IsQueryOutstanding(const std::string& account) const;

    // A snapshot reply (kind 7) replaces every position; any other reply replaces the
    // positions of each account it answers.
    void OnPositionReply(const position_reply& reply);
    void RemoveAll();

    std::optional<position_data> Lookup(const std::string& account, const std::string& code) const;
    // The rows of every present position of the account, in code order.
    std::vector<tag_pk_myposition_list> RowsOfAccount(const std::string& account) const;
    // Net signed quantity of the account's present rows of a code (sells count negative).
    int NetQuantity(const std::string& account, const std::string& code) const;

private:
    void ClearAccount(const std::string& account);

    mutable std::mutex m_Lock;
    std::map<std::string, position_data> m_Positions; // "account|code"
    std::deque<std::string> m_Queried;
    std::function<void()> m_ChangedHook;
};
