#pragma once
// Opening current-account bills read from a workbook with the sheets
// "往来期初主表" (单据号码, 公司, 往来类型, 其它往来类型, 制单人) and
// "往来期初从表" (单据号码, 结算人类型, 结算人, 部门, 业务员, 业务日期, 方向,
// 金额, 备注). Names become codes; a name that no record or more than one
// record carries leaves its bill out, listed with the names. The user is
// asked first whether the others go in; they go in one transaction,
// unconfirmed and under their sheet numbers, each number registered so that
// it is never imported twice, each bill held to the opening bills' rule.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::current {

class TOpeningAccountImport {
public:
    TOpeningAccountImport(TADOConnection& connection, QString operatorNo);

    static const QStringList& BillColumns();
    static const QStringList& RowColumns();
    // "导出格式": an empty workbook with the two sheets and their titles.
    static void WriteFormatWorkbook(const QString& fileName);

    // Reads and writes the file's bills; the messages go through the hooks. True when bills were written.
    bool ImportFile(const QString& fileName);
    const QString& RejectionText() const { return m_rejection; }
    // The user's answer and what he is shown (the form sets them; without them nothing is asked and the
    // bills that pass go in).
    std::function<bool(const QString& question)> AskContinue;
    std::function<void(const QString& message)> ShowMessage;

private:
    // The code of the name among the field's names; empty and `ambiguous` set when several carry it.
    QString codeOf(const QString& list, const QString& name, bool& ambiguous);
    void show(const QString& message) const;

    TADOConnection& m_connection;
    QString m_operator;
    QString m_rejection;
    // Per list: name -> codes.
    std::map<QString, std::multimap<QString, QString>> m_names;
};

} // namespace orvia::modules::current
