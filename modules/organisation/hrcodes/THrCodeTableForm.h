#pragma once
// The HR code tables (posts, communication kinds, nations, degrees, ...):
// each a number drawn on append, a required and unique name, a unique short
// code, an in-use flag and a display order. One form serves them all; a
// member is a row of the table below and a heir that names it.

#include "modules/system/config/TConfigCodeTableForm.h"

#include <initializer_list>

namespace orvia::modules::organisation {

struct THrCodeTable {
    const char* code;       // module code = table = numbering key
    const char* caption;    // the form's caption
    const char* noField;    // the number, the form's key
    const char* nameField;  // required, unique
    const char* shortField; // mnemonic code or short name, unique
    const char* useField;   // the in-use flag
    const char* written;    // the columns a save writes
    const char* unique;     // the uniqueness order
    const char* billKind;   // the kind the save is logged and checked under
    const char* captions[3]; // number, name and short code on the panels
};

// The members, by module code; null for another code.
const THrCodeTable* FindHrCodeTable(QStringView code);
const std::vector<THrCodeTable>& HrCodeTables();

class THrCodeTableForm : public system::TConfigCodeTableForm {
    Q_OBJECT
public:
    THrCodeTableForm(const THrCodeTable& table, QWidget* parent);
    static TBillFormDescriptor Describe(const THrCodeTable& table);

    const THrCodeTable& Table() const { return m_table; }
    QLineEdit* QNo = nullptr;
    QLineEdit* QName = nullptr;
    QLineEdit* QShort = nullptr;

protected:
    // Actions this member never offers, whatever the operator's handles: hidden and refused.
    void KeepHidden(std::initializer_list<const char*> names);
    // A list column this member never shows.
    void HideResultColumn(const QString& field);
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;

private:
    const THrCodeTable& m_table;
};

} // namespace orvia::modules::organisation
