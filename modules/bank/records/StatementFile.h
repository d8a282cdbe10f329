#pragma once
// The statement files the online bank exports (".dpt", GBK): a day
// statement ("[CURRENTDETAIL]", times only, the own account in line 2) or a
// history statement (dates and the own account on every line). Only lines
// of "^" and a digit are transactions; the bank states the direction from
// its side, so "借" and "贷" are exchanged. A transaction line that does not
// hold its fields is reported by its line number, never guessed.

#include "platform/core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::modules::bank {

struct StatementTransaction {
    int lineNo = 0;
    QString ownAccounts;     // the own account's number
    QString voucher;
    QString counterAccounts;
    QString counterName;
    QString counterBank;
    QDateTime time;
    QString direction;       // as the company books it
    Currency amount;
    QString used;
    QString brief;
    QString postscript;      // day statements only
};

struct StatementFile {
    bool dayStatement = false;
    QString currency;        // day statements only
    std::vector<StatementTransaction> transactions; // in file order; equal lines all kept
    QStringList faults;      // "第N行…" for each transaction line not read
    int otherLines = 0;      // headings, titles and blank lines passed over
};

// Raises Exception "导入非明细记录" when line 1 names no detail statement.
// `fileDate` dates the times of a day statement.
StatementFile ReadStatementFile(const QByteArray& gbk, const QDate& fileDate);

} // namespace orvia::modules::bank
