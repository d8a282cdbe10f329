#pragma once
// Reading and writing the typed attribute values of stored diagram elements.

#include <QString>

namespace orvia::flow {

class TEntity;
struct TEntityNode;

QString boolText(bool value);

// Each reader leaves `target` unchanged when the attribute is missing and
// raises EConvertError, naming node and attribute, when its text is not a value
// of the type. Returns whether the attribute was there.
bool readIntAttribute(const TEntity& entity, const TEntityNode* node, const QString& key, int& target);
bool readBoolAttribute(const TEntity& entity, const TEntityNode* node, const QString& key, bool& target);
bool readStringAttribute(const TEntity& entity, const TEntityNode* node, const QString& key, QString& target);

// Parsers without errors, for the attributes that keep their default on a bad text.
bool parseInt(const QString& text, int& value);
bool parseBool(const QString& text, bool& value);

} // namespace orvia::flow
