#pragma once

#include "editor/ui/edit_font.h"
#include "platform/ui/printing.h"

#include <optional>
#include <vector>

namespace pwk {

class CEditEngine;

/// An engine's text on paper. A line that is wider than the page goes on in the next row.
class TextPrintout : public Printable
{
public:
    TextPrintout(const CEditEngine& engine, std::string title) : m_engine(engine), m_title(std::move(title)) {}

    std::string GetPrintTitle() const override { return m_title; }
    int OnBeginPrinting(QPrinter& printer) override;
    void OnPrint(QPainter& painter, QPrinter& printer, int page) override;

private:
    void AddRows(std::u32string_view line, int pageWidth);

    const CEditEngine& m_engine;
    std::string m_title;
    std::optional<EditFont> m_font;
    std::vector<std::u32string> m_rows;
    int m_rowsPerPage = 1;
};

} // namespace pwk
