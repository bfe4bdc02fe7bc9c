#pragma once
// What the input router hands the panels and the menu, named once for both
// sides: the router sends these, the receivers act on them.

// The left mouse button went down or came up.
enum class ButtonAction { Pressed, Released };

// One step along a row of choices (menu items, release columns, bonus
// slots): the left arrow goes to the previous one, the right arrow to the next.
enum class SelectionStep { Previous, Next };
