#pragma once

// The document commands that the graph, data and settings windows share.

// Asks "Do you first want to save current graph?" and saves on Yes. True: the caller may go on.
bool AskSaveFirst();
