#pragma once
// One income formula in its two forms: the stored form the database keeps
// (items by code, functions by keyword: GZ12S*0.1+MAX(GZ15S,100)) and the
// display form a user reads and types (items by their registered names,
// functions by caption: [基本工资]*0.1+取最大值([奖金],100)). A formula is good
// when it parses and every item it names is registered; LastError says what
// is wrong otherwise, naming the unknown item.

#include "modules/payroll/formula/TCalculateExpressionsEx.h"

#include <QHash>

namespace orvia::modules::payroll {

class TExpression {
public:
    void ClearItems();
    // Ignored for an empty or already registered code; an empty name is the code itself.
    void AddItem(const QString& code, const QString& name);
    bool HasItem(const QString& code) const;
    QString CodeToName(const QString& code) const; // unknown: unchanged
    QString NameToCode(const QString& name) const; // unknown: unchanged

    bool SetExpression(const QString& stored);
    bool SetDisplayExpression(const QString& display);
    const QString& Expression() const { return m_stored; }
    const QString& DisplayExpression() const { return m_display; }
    QString PostfixText() const { return m_calculator.PostfixText(); }
    const QString& LastError() const { return m_error; }

    // Known items the formula names, and every reference known or not, in order of first appearance.
    const QStringList& GetReferencedItems() const { return m_referenced; }
    const QStringList& AllReferences() const { return m_all; }
    bool AllReferencesKnown() const;

    void SetOnGetValue(ItemValueProvider provider);
    FormulaValue Calculate() const { return m_calculator.Calculate(); }
    // The stored-form text with every item replaced by its value (no brackets added).
    QString Substitute(const QString& stored) const;

private:
    // Walks a text word by word between separators, translating each word.
    static QString translate(const QString& text, const std::function<QString(const QString&)>& word);
    bool finish();
    void note(const QString& code);

    QStringList m_codes, m_names;
    QHash<QString, int> m_byCode, m_byName; // lower case
    QString m_stored, m_display, m_error;
    QStringList m_referenced, m_all;
    ItemValueProvider m_provider;
    TCalculateExpressionsEx m_calculator;
};

} // namespace orvia::modules::payroll
