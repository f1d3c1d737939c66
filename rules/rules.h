// The rule engine in one include: card model, beating, computer players and scoring.
#pragma once

#include "rules/beating.h"
#include "rules/card_model.h"
#include "rules/computer_beat.h"
#include "rules/computer_lead.h"
#include "rules/game_services.h"
#include "rules/hand_end.h"
#include "rules/plan_marks.h"
#include "rules/scoring.h"
