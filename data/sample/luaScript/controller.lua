-- The start-up script: the native side runs it once, after adding the
-- directory that contains "luaScript" to the search path. It defines the
-- global functions the player document calls.
local task_texts = require("luaScript.task_texts")

-- Every word of a task text, in the record's order.
local task_fields = {
  "m_unlock_level", "m_pre_unlock_task_dict", "m_scene_index", "m_task_type",
  "m_title", "m_desc", "m_reward_coin", "m_reward_exp", "m_reward_honor1",
  "m_reward_honor2", "m_reward_money", "m_reward_dict0", "m_reward_amount0",
  "m_reward_level0", "m_reward_dict1", "m_reward_amount1", "m_reward_level1",
  "m_publish_npc", "m_return_npc", "m_condition_type", "m_condition_key",
  "m_condition_pt0", "m_condition_pv0", "m_condition_pt1", "m_condition_pv1",
  "m_publish_talk_id", "m_finish_talk_id", "m_guide", "m_int",
}

-- The first-recharge gift: copper coins and one item.
local first_recharge = { coin = 100000, item = 11002 }

local function player_doc()
  return singleton_t_for_lua:get_player_doc()
end

-- Fills the document's task scratch record for the task id it holds; an
-- unknown id keeps the id and gets a text of zeros.
function get_task_data()
  local record = player_doc():get_task_data_tmp()
  local text = task_texts[record.m_task_dict] or {}
  for _, field in ipairs(task_fields) do
    record[field] = text[field] or 0
  end
end

-- Fills the document's scratch record: word 0 the coin amount of the
-- first-recharge gift, word 1 its item id.
function get_first_recharge()
  local record = player_doc():get_tmp_data_lua()
  record.m_data0 = first_recharge.coin
  record.m_data1 = first_recharge.item
end
