#pragma once

// The client forms the intake form opens for the chosen client: one list
// that makes the Forms tab's buttons (their order and their place in its
// grid) and the Forms menu's items. A form added here gets both.
#include <cstddef>
#include <span>

struct HubForm {
    const char* button;         // the Forms tab's button
    const char* buttonCaption;
    const char* item;           // the Forms menu's item
    const char* itemCaption;
    const char* prompt;         // the button's status-bar prompt
    const char* screen;         // the screen it opens
};

std::span<const HubForm> HubForms();

// The Forms tab stands its buttons in columns of three, filled top to bottom
// and then left to right, as many columns as the list needs.
constexpr int kHubRows = 3;
struct HubPlace {
    int row;
    int column;
};
constexpr HubPlace HubGridPlace(std::size_t index)
{
    return {static_cast<int>(index % kHubRows), static_cast<int>(index / kHubRows)};
}
