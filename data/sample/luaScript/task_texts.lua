-- The sample tasks' texts, keyed by task id. Each entry lists only the words
-- it sets; get_task_data writes every other word as 0.
--   kind: 0 main task, 1 branch task
--   condition: 0 talk, 1 clear a stage (key: the stage id), 2 equipment, 3 skills
local task_texts = {
  [10001] = {
    m_unlock_level = 1, m_scene_index = -1, m_task_type = 0,
    m_title = 43001, m_desc = 43002,
    m_reward_coin = 500, m_reward_exp = 120,
    m_reward_dict0 = 11001, m_reward_amount0 = 2, m_reward_level0 = 1,
    m_publish_npc = 14013, m_return_npc = 14015,
    m_condition_type = 0, m_publish_talk_id = 1, m_finish_talk_id = 2,
    m_guide = 1,
  },
  [10002] = {
    m_unlock_level = 2, m_pre_unlock_task_dict = 10001, m_scene_index = -1, m_task_type = 0,
    m_title = 43011, m_desc = 43012,
    m_reward_coin = 800, m_reward_exp = 300, m_reward_money = 10,
    m_publish_npc = 14015, m_return_npc = 14015,
    m_condition_type = 1, m_condition_key = 10101, m_condition_pt0 = 1, m_condition_pv0 = 1,
    m_publish_talk_id = 3,
  },
  [10003] = {
    m_unlock_level = 5, m_pre_unlock_task_dict = 10002, m_scene_index = 0, m_task_type = 0,
    m_title = 43021, m_desc = 43022,
    m_reward_coin = 1200, m_reward_exp = 650,
    m_reward_dict0 = 11003, m_reward_amount0 = 5, m_reward_level0 = 1,
    m_publish_npc = 14015, m_return_npc = 14013,
    m_condition_type = 2, m_condition_key = 3,
  },
  [20001] = {
    m_unlock_level = 3, m_scene_index = -1, m_task_type = 1,
    m_title = 43101, m_desc = 43102,
    m_reward_coin = 300, m_reward_exp = 80, m_reward_honor1 = 20,
    m_publish_npc = 14013, m_return_npc = 14013,
    m_condition_type = 3, m_condition_key = 2,
  },
}

return task_texts
