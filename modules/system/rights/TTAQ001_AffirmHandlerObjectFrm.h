#pragma once
// The confirmation of a rights setting, application or copy before it is
// made: its name (applications only), its operators and its objects, each
// of which may be chosen again here.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

class QLineEdit;
class QWidget;

namespace orvia::modules::system {

class TTAQ001_AffirmHandlerObjectFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_AffirmHandlerObjectFrm(QWidget* parent = nullptr);

    // Operators and objects are comma lists of LoginIDs and object numbers;
    // with `singleObject` the objects are chosen one at a time.
    void Prepare(const QString& applyName, const QString& operators, const QString& objects, const QString& mode,
                 bool singleObject);
    // "选择操作者" and "选择对象"; true when a choice was made.
    bool SelectOperators();
    bool SelectObjects();

    QString ApplyName() const;
    QString Operators() const { return m_operators.join(u','); }
    QString Objects() const { return m_objects.join(u','); }
    // The names of the objects shown, joined by ",".
    QString ObjectNames();

    QLineEdit* EditApplyName1 = nullptr;
    QWidget* PanApplyName = nullptr;
    TDBGrid* GridHandler = nullptr;
    TDBGrid* GridObject = nullptr;
    TClientDataSet DataSetHandler;
    TClientDataSet DataSetObject;

private:
    void showOperators();
    void showObjects();

    QString m_mode;
    bool m_single = false;
    QStringList m_operators, m_objects;
};

// Shows the confirmation; on OK the name, operators, objects and their names
// hold what it shows and the answer is true.
bool AffirmHandlerObject(QWidget* parent, TvqDM* dataModule, QString& applyName, QString& operators, QString& objects,
                         QString& objectNames, const QString& mode, bool singleObject);

} // namespace orvia::modules::system
