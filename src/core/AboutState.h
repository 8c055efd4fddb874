#pragma once
// Which tab the about box opens on: 0 none chosen (the about tab), 1 about, 2 licence agreement
// text, 3 version check. The INFO menu entries set it before they open the box; the box resets it
// to 0 so that the next INFO click opens on the about tab again.
extern int gAboutStartTab;
