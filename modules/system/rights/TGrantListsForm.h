#pragma once
// Two lists of one operator: what may still be granted (left) and what is
// granted (right), with "＞" "＞＞" "＜" "＜＜" and double clicks moving rows
// across. Every move is one request to the server, which checks it; both
// lists are read again after each. The object and operation forms of the
// per-operator rights editor are this form with their lists and requests.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"

#include <QStringList>

class QLabel;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::system {

class TGrantListsForm : public TvqRootForm {
    Q_OBJECT
public:
    TGrantListsForm(const QString& line, const QString& leftTitle, const QString& rightTitle, QWidget* parent = nullptr);

    TDBGrid* GridLeft = nullptr;
    TDBGrid* GridRight = nullptr;
    TADODataSet DataSetLeft;
    TADODataSet DataSetRight;

    // "＞", "＞＞", "＜", "＜＜": the chosen rows (the current one when none
    // is chosen) or all of them.
    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
    // "确定".
    void Confirm();

    // The keys of the chosen rows of a grid, the current row's when none is chosen.
    static QStringList ChosenKeys(TDBGrid& grid, TDataSet& rows, const QString& keyField);

protected:
    QWidget* TopBar() const { return m_top; }
    // Reads both lists.
    virtual void OpenLists() = 0;
    virtual QString KeyField() const = 0;
    virtual void Grant(const QStringList& keys) = 0;
    virtual void Revoke(const QStringList& keys) = 0;
    // Titles of the shown columns, the others hidden; the first (the code)
    // is 8 characters wide, the others 20.
    static void ShowColumns(TDBGrid& grid, TDataSet& rows, std::initializer_list<std::pair<const char*, const char*>> titles);

private:
    void move(bool grant, const QStringList& keys);
    static QStringList allKeys(TDataSet& rows, const QString& keyField);

    QWidget* m_top = nullptr;
};

} // namespace orvia::modules::system
