#pragma once
// The operation log: every entry goes through the account set's procedure
// "RAS060;1" with the server's time and the login instance. The procedure's
// answer 1 tells this program to end: it is ended in order, through the
// program-end handler, with the text of phrase 6052.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Variant.h"

#include <functional>
#include <memory>

namespace orvia {

// The key of this run's login (a GUID text made at each successful login).
QString LoginInstanceId();
void SetLoginInstanceId(const QString& id);

// Called when the data side asks the program to end, with the message to
// show. The default handler writes the message to the log and quits the
// application's event loop with exit code 0; the program's start-up sets
// one that shows the message first.
using ProgramEndHandler = std::function<void(const QString& message)>;
void SetProgramEndHandler(ProgramEndHandler handler);

class TOperationLog {
public:
    virtual ~TOperationLog() = default;
    virtual void SetBlKindNo(const Variant& value) = 0;
    virtual void SetBlNo(const Variant& value) = 0;
    virtual void SetOperation(const Variant& value) = 0;
    virtual void SetNote(const Variant& value) = 0;
    virtual void Write() = 0;
};

class TOperationLogByDB : public TOperationLog {
public:
    explicit TOperationLogByDB(TADOConnection* connection);
    ~TOperationLogByDB() override;

    void SetBlKindNo(const Variant& value) override { BlKindNo = value; }
    // Null: the next Write sends nothing.
    void SetBlNo(const Variant& value) override { BlNo = value; }
    void SetOperation(const Variant& value) override { Operation = value; }
    void SetNote(const Variant& value) override { Note = value; }
    // Stamps the entry and writes it; any failure raises
    // "无法记录操作日志，请通知系统管理员。". The values stay for the next entry.
    // Inside a transaction of the connection the entry waits in its queue and
    // commits with the transaction's work; the answer comes with the commit:
    // TakeQueuedAnswer() afterwards acts on it.
    void Write() override;
    virtual void WriteToDB();
    // After the commit that sent a queued entry: ends the program when the
    // answer says so. Nothing when no entry waits or it is still queued.
    void TakeQueuedAnswer();

    Variant BlKindNo, BlNo, Operation, Note, OperTime;
    std::unique_ptr<TADOStoredProc> Proc;
    Variant LoginId;
    TADOConnection* Connection;

private:
    void actOnAnswer();
    bool m_answerQueued = false;
};

} // namespace orvia
