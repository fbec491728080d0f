#pragma once
// The generated project pages the benchmarks share: 1000 pages of 50 text and number elements.
#include <memory>

#include <QString>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "project/PageEvent.h"

constexpr int kPages = 1000;
constexpr int kElementsPerPage = 50;

// A page of text and number elements of every compiled kind, with a link and a page event.
inline std::unique_ptr<CWorkArea> MakePage(int id)
{
    static constexpr int kKinds[] = {ElementKind::kStringVariable, ElementKind::kStaticString,
                                     ElementKind::kNumberVariable, ElementKind::kRealTimeClock,
                                     ElementKind::kTimer};
    auto page = std::make_unique<CWorkArea>();
    page->pageName = QStringLiteral("PG%1-page").arg(id, 4, 10, QLatin1Char('0'));
    page->linkedPage = QStringLiteral("PG%1").arg((id + 1) % kPages, 4, 10, QLatin1Char('0'));
    page->autoJumpDelay = 5;
    for (int i = 0; i < kElementsPerPage; ++i) {
        auto element = std::make_unique<CPageElement>();
        element->kind = kKinds[i % std::size(kKinds)];
        element->id = i;
        element->pageRect = {i * 10 % 700, i * 7 % 400, i * 10 % 700 + 96, i * 7 % 400 + 24};
        element->text = QStringLiteral("Static #41 text %1 中文").arg(i);
        element->vpName = QStringLiteral("0x%1").arg(0x080000 + 2 * i, 6, 16, QLatin1Char('0'));
        element->vpWidth = quint16(i % 3 == 0 ? 32 : 16);
        page->elements.Append(std::move(element));
    }
    auto event = std::make_unique<CPageEvent>();
    event->value = QStringLiteral("12");
    page->elements.Events().push_back(std::move(event));
    return page;
}

