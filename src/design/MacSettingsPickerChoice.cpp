/*
 * Lets a settings picker choice through only if it is in range and differs from the current one.
 */
#include "design/MacSettingsPickerChoice.h"

bool MacSettingsPickerChoice::accepts(int index, int optionCount, int currentIndex) const
{
    return index >= 0 && index < optionCount && index != currentIndex;
}

#include "moc_MacSettingsPickerChoice.cpp"
