#pragma once
// A transaction of a connection for the life of a scope: it commits only when
// commit() is called; leaving the scope otherwise (an error on the way) rolls
// its level back and marks the connection's transaction rollback-only, so an
// enclosing level that commits afterwards sends nothing and raises. Levels
// nest as the connection counts them; the outermost commit sends the queue.

#include "framework/data/ado/TADOConnection.h"

namespace orvia {

class TADOTransaction {
public:
    explicit TADOTransaction(TADOConnection& connection) : m_connection(connection) { m_connection.BeginTrans(); }
    ~TADOTransaction()
    {
        if (m_done) return;
        m_connection.MarkRollbackOnly();
        m_connection.RollbackTrans();
    }
    TADOTransaction(const TADOTransaction&) = delete;
    TADOTransaction& operator=(const TADOTransaction&) = delete;

    // The level ends whether the commit succeeds or raises.
    void commit()
    {
        m_done = true;
        m_connection.CommitTrans();
    }
    bool done() const { return m_done; }

private:
    TADOConnection& m_connection;
    bool m_done = false;
};

} // namespace orvia
