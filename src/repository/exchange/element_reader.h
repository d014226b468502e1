#pragma once

#include "repository/exchange/exchange.h"
#include "repository/exchange/row_matching.h"
#include "repository/exchange/stored_form.h"

namespace pwk {

/// Calls the setter only for a new value, since setters mark, check and report.
template <class Element, class Getter, class Setter, class Value>
void Update(Element* element, Getter get, Setter set, Value&& value)
{
    if ((element->*get)() != value)
        (element->*set)(std::forward<Value>(value));
}

/// The same for a text that is stored cut. The element keeps the whole of one whose stored part has not changed.
template <class Element, class Getter, class Setter>
void UpdateCut(Element* element, Getter get, Setter set, const std::string& stored,
               std::string_view (*cut)(std::string_view) = ColumnText)
{
    if (cut((element->*get)()) != stored)
        (element->*set)(stored);
}

/// Rows by the key of their owner.
template <class Row>
using RowsByOwner = std::unordered_map<RepositoryKey, std::vector<Row>>;

/// Reads what elements of all kinds have beside their own row. Every failure ends the exchange, and leaves the value
/// that was being read as it was.
class ElementReader
{
public:
    explicit ElementReader(Exchange& exchange) : m_exchange(exchange) {}

    Exchange& GetExchange() const { return m_exchange; }

    template <class Element, std::size_t Count>
    void ReadTexts(std::type_identity_t<Element>* element, const StoredText<Element> (&texts)[Count])
    {
        for (const auto& text : texts)
            Update(element, text.get, text.set, ReadText(element, text.place));
    }
    template <class Element, std::size_t Count>
    void ReadFilePaths(Element* element, const StoredField<Element, FileType> (&paths)[Count])
    {
        for (const auto& path : paths)
            UpdateCut(element, path.get, path.set, ReadFilePath(element, path.place));
    }
    /// Puts the object in the systems that the repository shows it in, and in no others.
    void ReadLayout(CMMObject* object);
    /// The layout and the constraints.
    void ReadStaticObject(CMMStaticObject* owner);

private:
    std::string ReadText(const CMMBaseClass* element, TextKind kind);
    std::string ReadFilePath(const CMMBaseClass* element, FileType type);
    CMMSystem* FindSystem(RepositoryKey key);

    Exchange& m_exchange;
    std::unordered_map<RepositoryKey, CMMSystem*> m_systems;
};

} // namespace pwk
