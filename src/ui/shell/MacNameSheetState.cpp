/*
 * Moves the sheet between shown and hidden and turns confirm and cancel into signals. The owner
 * then reacts by dismissing the sheet.
 */
#include "ui/shell/MacNameSheetState.h"

void MacNameSheetState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void MacNameSheetState::present(Texts texts, const QString &draft)
{
    // setName emits only when the draft changes, and it runs before presentationChanged so the
    // shown sheet already holds its draft.
    setName(draft);
    m_texts = std::move(texts);
    m_isPresented = true;
    emit presentationChanged();
}

void MacNameSheetState::dismiss()
{
    if (!m_isPresented)
        return;
    m_isPresented = false;
    emit presentationChanged();
}

void MacNameSheetState::confirm()
{
    if (m_isPresented && canConfirm())
        emit confirmed();
}

void MacNameSheetState::cancel()
{
    if (m_isPresented)
        emit cancelled();
}

#include "moc_MacNameSheetState.cpp"
