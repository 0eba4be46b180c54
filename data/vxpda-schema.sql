-- The tables vxPda expects in its delivered database (Data\vxPda.db) and never
-- creates itself. The program creates its own seven tables at start-up.
-- Numeric columns have numeric affinity, so sums and comparisons of values the
-- PC sent as text work; keys stand where the program relies on a row identity.

create table mm_items (
  item_cd varchar(14) not null, item_nm varchar(50), unit_cd varchar(6), volume double,
  cost_pp double, sale_pp double, stock_cc double, stock_wt double, stock_fg varchar(1),
  tax_fg varchar(1), jung_wt double, per_g_fg varchar(1), big_cd varchar(6), yuk_cd varchar(6),
  part_cd varchar(6), sex_cd varchar(6), grd_cd varchar(6), ident_fg varchar(1),
  ident_no varchar(20), profit_rto double,
  constraint pk_mm_items primary key (item_cd));

create table mm_com (
  com_cd varchar(6) not null, com_nm varchar(50), biz_no varchar(20), biz_tel varchar(20),
  ceo_nm varchar(30), ceo_tel varchar(20),
  constraint pk_mm_com primary key (com_cd));

create table mm_cust (
  cust_cd varchar(18) not null, cust_nm varchar(50), point_rto double, sale_pt double,
  back_pt double, give_pt double, rent_amt double, input_amt double, biz_no varchar(20),
  ceo_nm varchar(30), ceo_tel varchar(20), cust_tel varchar(20), visit_dt varchar(10),
  constraint pk_mm_cust primary key (cust_cd));

create table ds_id_mst (
  id_no varchar(15) not null, big_cd varchar(6), yuk_cd varchar(6), sex_cd varchar(6),
  grd_cd varchar(6), gagong_nm varchar(50), dochuk_nm varchar(50), dochuk_dt varchar(10),
  birth_dt varchar(10), sayuk_nm1 varchar(50),
  constraint pk_ds_id_mst primary key (id_no));

create table ds_part (
  big_cd varchar(6), yuk_cd varchar(6), part_cd varchar(6) not null, part_nm varchar(50),
  constraint pk_ds_part primary key (part_cd));

create table ds_sex (
  sex_cd varchar(6) not null, sex_nm varchar(30),
  constraint pk_ds_sex primary key (sex_cd));

create table ds_big (
  big_cd varchar(6) not null, big_nm varchar(30),
  constraint pk_ds_big primary key (big_cd));

create table ds_yuk (
  big_cd varchar(6), yuk_cd varchar(6) not null, yuk_nm varchar(30),
  constraint pk_ds_yuk primary key (yuk_cd));

create table tt_buy (
  buy_dt varchar(10) not null, com_cd varchar(6) not null, item_cd varchar(14) not null,
  event_fg varchar(1), back_fg varchar(1), buy_pp double, sale_pp double, buy_cnt double,
  buy_amt double, tax_amt double, buy_sum_amt double, cost_pp double, profit_rto double,
  new_item_fg varchar(1), tax_fg varchar(1),
  constraint pk_tt_buy primary key (buy_dt, com_cd, item_cd));

create table tt_st (
  item_cd varchar(14) not null, st_tm varchar(8), st_cnt double, mm_cnt double,
  plus_cnt double, cost_pp double, sale_pp double, sc_fg varchar(1),
  constraint pk_tt_st primary key (item_cd));

create table ds_sale_tt (
  pos_no varchar(4) not null, sale_dt varchar(10) not null, sale_tm varchar(8),
  tt_no integer not null, sun_bun integer not null, item_cd varchar(14), sale_wt double,
  back_fg varchar(1), sale_fg varchar(1), id_no varchar(15), part_cd varchar(6),
  cust_cd varchar(18), dochuk_nm varchar(50), dochuk_dt varchar(10), sale_id varchar(10),
  big_cd varchar(6), yuk_cd varchar(6), sex_cd varchar(6), grd_cd varchar(6), sc_fg varchar(1),
  prod_no varchar(30),
  constraint pk_ds_sale_tt primary key (pos_no, sale_dt, tt_no, sun_bun));

-- Only ever emptied by the handheld.
create table ds_buy_tt (
  buy_dt varchar(10), prod_no varchar(50), com_cd varchar(6), id_no varchar(15), buy_tm varchar(8));

-- Customer prices pushed by the PC ("x20" rows, ten fields whose meaning only
-- the PC knows): stored as they come, in wire order.
create table CUST_PRICE (
  fld_01 varchar(50), fld_02 varchar(50), fld_03 varchar(50), fld_04 varchar(50),
  fld_05 varchar(50), fld_06 varchar(50), fld_07 varchar(50), fld_08 varchar(50),
  fld_09 varchar(50), fld_10 varchar(50));
