#pragma once

// The engine extensions the app uses: the table view and its scroll view.
#include "extensions/GUI/CCScrollView/CCScrollView.h"
#include "extensions/GUI/CCScrollView/CCTableView.h"
#include "extensions/GUI/CCScrollView/CCTableViewCell.h"
