#pragma once
// The stored query templates of one object and operator: the templates
// (TAF225 rows of kind 2), the operator's list of them with its order and
// default entry (TAF344), and the object's condition layout (TAF337). Every
// value travels as a parameter; writes that touch several rows run in one
// transaction.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

class TADOConnection;

struct QueryTemplateRow {
    QString TemplateNo;
    QString Name;
    QString Description;
    QString HandlerNo;  // the maker
    QString Document;   // the template's stored form (QueryTemplateXml)
    bool DirectRun = false;
    bool EnterMark = false; // the operator's default template of the object
    int ListNo = 0;
};

class TQueryTemplateStore {
public:
    TQueryTemplateStore(TADOConnection& connection, QString objectNo, QString handlerNo);

    const QString& ObjectNo() const { return m_objectNo; }
    const QString& HandlerNo() const { return m_handlerNo; }

    // The operator's templates of the object in his order.
    std::vector<QueryTemplateRow> OperatorTemplates() const;
    // Every operator's query templates of the object by ListNo.
    std::vector<QueryTemplateRow> AllTemplates() const;

    // Writes a template ("-1" makes a new one, which also joins the operator's
    // list); returns the number written, or empty when an existing number is
    // not found (nothing is written then). `serviceSql` is kept for the outside
    // service of a direct-run template only; it is never run as stored.
    QString Save(const QString& templateNo, const QString& name, const QString& description, const QString& document,
                 bool directRun, const QString& serviceSql, const QString& listTable) const;
    // Removes the template and every operator's entry of it.
    void Delete(const QString& templateNo) const;
    QString NextListNo() const;

    // The operator's list becomes exactly these templates (new entries not default).
    void SetOperatorList(const QStringList& templateNos) const;
    // The operator's order: the k-th number gets ListSn k.
    void SetOperatorOrder(const QStringList& templateNos) const;
    // The operator's default template of the object; empty clears it.
    void SetEnterTemplate(const QString& templateNo) const;

    bool IsMaker(const QString& templateNo) const;
    bool HasAnyTemplate() const;

    // The object's layout: the comma list of pairs "CondNo,L|R"; empty: every condition.
    QStringList Layout() const;
    void SaveLayout(const QStringList& pairs) const;

private:
    std::vector<QueryTemplateRow> rows(const QString& sql, bool ofOperator) const;

    TADOConnection& m_connection;
    QString m_objectNo;
    QString m_handlerNo;
};

} // namespace orvia
