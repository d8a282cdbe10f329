-- The kind needs a check and an audit: the append builds two steps.
INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit) VALUES ('TST001', 1, 1)
