/*
 * Builds the SELECT for the documents an operator may see and works out the title a document is
 * shown to him under. EmployeeDeptPath supplies the departments that go into DocViewer, and
 * BuildDocListQuery turns the viewer into text and named arguments without running anything. The
 * visibility rule is always in the WHERE clause; a kind and a search condition are joined to it by
 * AND and can only narrow it. DocDisplayTitle runs its own small lookups, separate from the list.
 */
#include "modules/documents/core/DocumentList.h"

namespace orvia::modules::documents {

QStringList EmployeeDeptPath(TADOConnection& connection, const QString& empNo)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT D.NoPath FROM TAF183 E INNER JOIN TAF066 D ON D.DeptNo = E.DeptNo "
                                               "WHERE E.EmpNo = :Emp AND E.StopUseState = 1 ORDER BY E.DeptNo"),
                                {{QStringLiteral("Emp"), Variant(empNo)}});
    if (rows->IsEmpty()) return {};
    // A path such as "/01/0102/" gives "01" and "0102"; the empty parts around the outer slashes
    // are dropped.
    return rows->Fields(0).AsString().split(u'/', Qt::SkipEmptyParts);
}

namespace {

// ":<name>1, :<name>2, ..." for the values, or a NULL that matches nothing.
QString valueList(const QString& name, const QStringList& values, bills::SqlArgs& args)
{
    if (values.isEmpty()) return QStringLiteral("NULL");
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Numbered from 1 after the caller's prefix, so each call for the same statement needs a
        // prefix of its own or the names would clash.
        const QString param = name + QString::number(i + 1);
        marks << u':' + param;
        args.emplace_back(param, Variant(values[i].trimmed()));
    }
    return marks.join(QStringLiteral(", "));
}

} // namespace

DocListQuery BuildDocListQuery(const DocViewer& viewer, const QString& kindNo, const DocCondition& query)
{
    DocListQuery q;
    auto& args = q.args;
    // Binds the operator's number under the given name and returns its placeholder, so every place
    // that needs him has a separate parameter.
    const auto me = [&](const char* name) -> QString {
        args.emplace_back(QString::fromLatin1(name), Variant(viewer.handlerNo));
        return u':' + QString::fromLatin1(name);
    };
    const QString depts = valueList(QStringLiteral("Dept"), viewer.deptPath, args);
    // The read mark has two sources. A reader row naming him without a department counts while its
    // ReadTime is NULL. A row for a department on his path counts until a row with his number, a
    // department and a ReadTime exists. The inner join with K.StartUseState = 1 leaves out
    // documents of kinds not in use, while the outer joins keep documents whose publisher or
    // department is not found.
    QString text = QStringLiteral(
                       "SELECT D.DocID, D.DocID AS ID, D.Title, D.DocNo, D.KindNo, K.KindName, D.PublishManNo, E.EmpNm AS PublishManName, "
                       "D.PublishDeptNo, P.DeptNm AS PublishDeptName, D.PublishTime, D.VolidCourse, D.IfShare, D.IfPublish, D.IfCommon, "
                       "D.IfMustRead, D.StartUseState, D.PublishState, "
                       "CASE WHEN EXISTS (SELECT 1 FROM TAM020 A WHERE A.DocID = D.DocID) THEN 1 ELSE 0 END AS IFPigeOnHole, "
                       "(SELECT COUNT(*) FROM TAM002 T WHERE T.DocID = D.DocID) AS AttSUM, "
                       "(SELECT COUNT(*) FROM TDF009 J WHERE J.DocID = D.DocID) AS TaskNoSum, "
                       "CASE WHEN EXISTS (SELECT 1 FROM TAM011 F WHERE F.DocID = D.DocID AND F.RegManno = %1) THEN 'B0' ELSE '' END AS ImportantKindNo, "
                       "CASE WHEN EXISTS (SELECT 1 FROM TAM008 R WHERE R.DocNo = D.DocID AND R.ReadManNo = %2 AND R.ReadDeptNo IS NULL AND R.ReadTime IS NULL) "
                       "OR (EXISTS (SELECT 1 FROM TAM008 R WHERE R.DocNo = D.DocID AND R.ReadManNo IS NULL AND R.ReadDeptNo IN (%3)) "
                       "AND NOT EXISTS (SELECT 1 FROM TAM008 R WHERE R.DocNo = D.DocID AND R.ReadManNo = %4 AND R.ReadDeptNo IS NOT NULL "
                       "AND R.ReadTime IS NOT NULL)) THEN 'A0' ELSE '' END AS ReadKindNo "
                       "FROM TAM007 D INNER JOIN TAM001 K ON K.KindNo = D.KindNo "
                       "LEFT OUTER JOIN TAF074 E ON E.EmpNo = D.PublishManNo LEFT OUTER JOIN TAF066 P ON P.DeptNo = D.PublishDeptNo "
                       "WHERE K.StartUseState = 1 AND ")
                       .arg(me("Me1"), me("Me2"), depts, me("Me3"));
    if (viewer.rights.administrator) {
        // COALESCE counts a NULL share flag as not shared, so his own documents with no flag set
        // still appear.
        text += QStringLiteral("((COALESCE(D.IfShare, 0) = 0 AND D.PublishManNo = %1) OR D.IfShare = 1 OR D.IfPublish = 1)").arg(me("Me4"));
    } else {
        // The same departments are bound a second time under another prefix, because the names
        // starting with "Dept" are already used by the read mark. With no department or no managed
        // kind the list becomes NULL and that branch matches nothing.
        const QString readerDepts = valueList(QStringLiteral("ReadDept"), viewer.deptPath, args);
        const QString kinds = valueList(QStringLiteral("Kind"), viewer.rights.managedKinds, args);
        text += QStringLiteral("(D.PublishManNo = %1 OR (D.IfCommon = 1 AND D.IfPublish = 1) "
                               "OR (D.IfPublish = 1 AND EXISTS (SELECT 1 FROM TAM008 R WHERE R.DocNo = D.DocID "
                               "AND (R.ReadManNo = %2 OR R.ReadDeptNo IN (%3)))) "
                               "OR ((D.IfShare = 1 OR D.IfPublish = 1) AND D.KindNo IN (%4)))")
                    .arg(me("Me4"), me("Me5"), readerDepts, kinds);
    }
    if (!kindNo.isEmpty()) {
        text += QStringLiteral(" AND D.KindNo = :KindNo");
        args.emplace_back(QStringLiteral("KindNo"), Variant(kindNo));
    }
    if (!query.text.isEmpty()) {
        // The parentheses keep an OR inside the condition from getting round the visibility rule.
        // The condition has to use the alias D for the document, as the statement does.
        text += QStringLiteral(" AND (") + query.text + u')';
        for (const auto& a : query.args) args.push_back(a);
    }
    // The DocID settles the order of documents published at the same time.
    q.text = text + QStringLiteral(" ORDER BY D.PublishTime DESC, D.DocID DESC");
    return q;
}

QString DocDisplayTitle(TADOConnection& connection, const QString& docId, const QString& empNo)
{
    // The first column of the first row, trimmed; no row and a blank value both come back empty.
    const auto first = [&](const QString& sql, const bills::SqlArgs& args) {
        auto rows = bills::openRows(connection, sql, args);
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
    };
    const bills::SqlArgs doc{{QStringLiteral("Id"), Variant(docId)}};
    const QString title = first(QStringLiteral("SELECT Title FROM TAM007 WHERE DocID = :Id"), doc);
    const QString setting = first(QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 8 AND HandlerNo = :Me ORDER BY ID"),
                                  {{QStringLiteral("Me"), Variant(empNo.trimmed())}});
    const QString format = first(QStringLiteral("SELECT K.DocFormatNo FROM TAM007 D INNER JOIN TAM012 K ON K.DocKindNo = D.KindNo AND K.RelevancyType = 1 "
                                                "WHERE D.DocID = :Id"),
                                 doc);
    if (setting.isEmpty() || format.isEmpty()) return title;
    // The setting's items are "format-field".
    QString field;
    // The hyphen is part of the comparison, so format "F1" does not take an item of "F10". With
    // "F1-Author,F2-Name" and format "F2" the field is "Name"; the first matching item wins.
    for (const QString& item : setting.split(u','))
        if (item.trimmed().startsWith(format + u'-')) {
            field = item.trimmed().mid(format.size() + 1);
            break;
        }
    if (field.isEmpty()) return title;
    // The setting may write the field in another case, so the stored spelling is fetched and used
    // for the value. A field the format does not have leaves the document's own title.
    const QString stored = first(QStringLiteral("SELECT FieldNo FROM TAM014 WHERE DocFormatKindNo = :Format AND UPPER(FieldNo) = UPPER(:Field)"),
                                 {{QStringLiteral("Format"), Variant(format)}, {QStringLiteral("Field"), Variant(field)}});
    if (stored.isEmpty()) return title;
    return first(QStringLiteral("SELECT FieldValue FROM TAM015 WHERE DocID = :Id AND FieldNo = :Field"),
                 {{QStringLiteral("Id"), Variant(docId)}, {QStringLiteral("Field"), Variant(stored)}});
}

} // namespace orvia::modules::documents
